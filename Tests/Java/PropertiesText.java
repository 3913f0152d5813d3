import java.io.*;
import java.util.*;

// Properties' text form through readers and writers and byte streams: load(Reader) and
// load(InputStream) with continuations, escapes and comments; store(Writer) and
// store(OutputStream) with multi-line comments, the date line (left out of the
// comparison: only its presence is printed) and \\uXXXX escapes for bytes;
// list(PrintWriter) cutting long values; entries in the platform's order.
public class PropertiesText {
    static final String DAYS = "SunMonTueWedThuFriSat";

    static String show(String s) {
        StringBuilder b = new StringBuilder();
        boolean dated = false;
        for (String line : s.split("\n")) {
            if (line.length() > 4 && line.charAt(0) == '#' && DAYS.indexOf(line.substring(1, 4)) >= 0
                    && line.charAt(4) == ' ') {
                dated = true;
                continue;
            }
            for (int i = 0; i < line.length(); i++) {
                char c = line.charAt(i);
                if (c >= 32 && c < 127) {
                    b.append(c);
                } else {
                    String hex = Integer.toHexString(c);
                    b.append("<u").append(hex).append('>');
                }
            }
            b.append('|');
        }
        return (dated ? "[dated] " : "[no date] ") + b;
    }

    public static void main(String[] args) throws Exception {
        Properties p = new Properties();
        p.load(new StringReader("a=1\n b : two words \\\n   continued\nc\\ d=\\u00e9\u20ac\n#c=x\n!d=y\ne\n"
                + "= empty key\nf=\\t\\n\\\\\r\ng:colon\r\n\r\nh   spaced value  \n"));
        System.out.println(show(p.toString()));
        StringWriter w = new StringWriter();
        p.store(w, "first\nsecond\r\n#third\n\u0100 \u00e9 end\n");
        System.out.println(show(w.toString()));
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        p.store(out, "bytes \u00ff\u0101");
        System.out.println(show(new String(out.toByteArray(), "ISO-8859-1")));
        Properties again = new Properties();
        again.load(new ByteArrayInputStream(out.toByteArray()));
        Properties fromChars = new Properties();
        fromChars.load(new StringReader(w.toString()));
        System.out.println("round trips: " + again.equals(p) + " " + fromChars.equals(p));
        Properties listed = new Properties();
        listed.setProperty("long", "0123456789012345678901234567890123456789XYZ");
        listed.setProperty("short", "x");
        StringWriter lw = new StringWriter();
        PrintWriter pw = new PrintWriter(lw);
        listed.list(pw);
        pw.flush();
        System.out.println(show(lw.toString()));
        Properties bad = new Properties();
        bad.put("key", Integer.valueOf(1));
        try {
            bad.store(new StringWriter(), null);
        } catch (ClassCastException e) {
            System.out.println("not a string: ClassCastException");
        }
    }
}
