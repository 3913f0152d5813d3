package java.util.jar;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.LinkedHashMap;
import java.util.Map;

/**
 * A JAR manifest: the main attributes, then named sections, each a run of "Name: value"
 * lines ended by an empty line. Lines are UTF-8 and at most 72 bytes; a longer value
 * continues on lines that begin with one space.
 */
public class Manifest implements Cloneable {
    private static final int MAX_SIZE = 8 * 1024 * 1024;

    private final Attributes main = new Attributes();
    private final Map<String, Attributes> entries = new LinkedHashMap<String, Attributes>();

    public Manifest() {
    }

    public Manifest(InputStream is) throws IOException {
        read(is);
    }

    public Manifest(Manifest man) {
        main.putAll(man.main);
        for (Map.Entry<String, Attributes> e : man.entries.entrySet()) {
            entries.put(e.getKey(), new Attributes(e.getValue()));
        }
    }

    public Attributes getMainAttributes() {
        return main;
    }

    public Map<String, Attributes> getEntries() {
        return entries;
    }

    public Attributes getAttributes(String name) {
        return entries.get(name);
    }

    public void clear() {
        main.clear();
        entries.clear();
    }

    public void write(OutputStream out) throws IOException {
        ByteArrayOutputStream b = new ByteArrayOutputStream();
        String versionName = Attributes.Name.MANIFEST_VERSION.toString();
        String version = main.getValue(versionName);
        if (version == null) {
            versionName = Attributes.Name.SIGNATURE_VERSION.toString();
            version = main.getValue(versionName);
        }
        if (version != null) {
            writeLine(b, versionName + ": " + version);
        }
        for (Map.Entry<Object, Object> e : main.entrySet()) {
            String name = e.getKey().toString();
            if (!name.equalsIgnoreCase(versionName)) {
                writeLine(b, name + ": " + e.getValue());
            }
        }
        b.write('\r');
        b.write('\n');
        for (Map.Entry<String, Attributes> section : entries.entrySet()) {
            writeLine(b, "Name: " + section.getKey());
            for (Map.Entry<Object, Object> e : section.getValue().entrySet()) {
                writeLine(b, e.getKey() + ": " + e.getValue());
            }
            b.write('\r');
            b.write('\n');
        }
        b.writeTo(out);
        out.flush();
    }

    // Splits at 72 bytes without cutting a character's UTF-8 bytes.
    private static void writeLine(ByteArrayOutputStream b, String line) throws IOException {
        byte[] bytes = line.getBytes("UTF-8");
        int at = 0;
        int room = 72;
        while (bytes.length - at > room) {
            int end = at + room;
            while ((bytes[end] & 0xc0) == 0x80) {
                end--;
            }
            b.write(bytes, at, end - at);
            b.write('\r');
            b.write('\n');
            b.write(' ');
            at = end;
            room = 71;
        }
        b.write(bytes, at, bytes.length - at);
        b.write('\r');
        b.write('\n');
    }

    public void read(InputStream is) throws IOException {
        String text = readText(is);
        int at = 0;
        int lineNumber = 0;
        Attributes current = main;
        boolean sectionStart = false;
        String pendingName = null;
        StringBuilder pendingValue = null;
        int length = text.length();
        while (at <= length) {
            int end = at;
            while (end < length && text.charAt(end) != '\n' && text.charAt(end) != '\r') {
                end++;
            }
            String line = text.substring(at, end);
            if (end < length && text.charAt(end) == '\r' && end + 1 < length && text.charAt(end + 1) == '\n') {
                end++;
            }
            at = end + 1;
            lineNumber++;
            if (line.length() > 0 && line.charAt(0) == ' ') {
                if (pendingName == null) {
                    throw new IOException("invalid manifest format (line " + lineNumber + ")");
                }
                pendingValue.append(line, 1, line.length());
                continue;
            }
            if (pendingName != null) {
                current = store(current, pendingName, pendingValue.toString(), sectionStart);
                sectionStart = false;
                pendingName = null;
            }
            if (line.length() == 0) {
                sectionStart = true;
                continue;
            }
            int colon = line.indexOf(": ");
            if (colon <= 0) {
                throw new IOException("invalid header field (line " + lineNumber + ")");
            }
            pendingName = line.substring(0, colon);
            pendingValue = new StringBuilder(line.substring(colon + 2));
            if (sectionStart && !pendingName.equalsIgnoreCase("Name")) {
                throw new IOException("invalid manifest format (line " + lineNumber + ")");
            }
        }
        if (pendingName != null) {
            store(current, pendingName, pendingValue.toString(), sectionStart);
        }
    }

    // A "Name" attribute at a section's start opens that section; others go to current.
    private Attributes store(Attributes current, String name, String value, boolean sectionStart) {
        if (sectionStart && name.equalsIgnoreCase("Name")) {
            Attributes a = entries.get(value);
            if (a == null) {
                a = new Attributes();
                entries.put(value, a);
            }
            return a;
        }
        try {
            current.put(new Attributes.Name(name), value);
        } catch (IllegalArgumentException e) {
            // A name the format does not allow is ignored, as a reader of the format would.
        }
        return current;
    }

    private static String readText(InputStream is) throws IOException {
        ByteArrayOutputStream b = new ByteArrayOutputStream();
        byte[] buf = new byte[512];
        int n;
        while ((n = is.read(buf, 0, buf.length)) != -1) {
            b.write(buf, 0, n);
            if (b.size() > MAX_SIZE) {
                throw new IOException("manifest too large");
            }
        }
        return new String(b.toByteArray(), "UTF-8");
    }

    public boolean equals(Object o) {
        if (!(o instanceof Manifest)) {
            return false;
        }
        Manifest m = (Manifest) o;
        return main.equals(m.main) && entries.equals(m.entries);
    }

    public int hashCode() {
        return main.hashCode() + entries.hashCode();
    }

    public Object clone() {
        return new Manifest(this);
    }
}
