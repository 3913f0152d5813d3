package java.net;

import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStream;

/**
 * A uniform resource locator: protocol, authority (user info, host, port), file (path and
 * query) and reference. A URL the virtual machine makes for a resource it already holds in
 * memory carries those bytes, and openStream reads them.
 */
public final class URL implements java.io.Serializable {
    private static final long serialVersionUID = -7627629688361524110L;

    private String protocol;
    private String authority;
    private String userInfo;
    private String host = "";
    private int port = -1;
    private String file = "";
    private String path = "";
    private String query;
    private String ref;
    private final transient byte[] content;

    public URL(String spec) throws MalformedURLException {
        this(null, spec);
    }

    public URL(URL context, String spec) throws MalformedURLException {
        if (spec == null) {
            throw new MalformedURLException("null spec");
        }
        content = null;
        String text = spec.trim();
        int hash = text.indexOf('#');
        String reference = hash >= 0 ? text.substring(hash + 1) : null;
        String rest = hash >= 0 ? text.substring(0, hash) : text;
        String scheme = schemeOf(rest);
        if (scheme == null) {
            if (context == null) {
                throw new MalformedURLException("no protocol: " + spec);
            }
            copyFrom(context);
            if (rest.length() == 0) {
                ref = reference != null ? reference : context.ref;
                return;
            }
            ref = reference;
            if (rest.startsWith("//")) {
                parseAfterScheme(rest, spec);
                return;
            }
            String base = context.path;
            String relativePath = rest;
            String relativeQuery = null;
            int question = rest.indexOf('?');
            if (question >= 0) {
                relativePath = rest.substring(0, question);
                relativeQuery = rest.substring(question + 1);
            }
            String newPath;
            if (relativePath.startsWith("/")) {
                newPath = relativePath;
            } else {
                int slash = base.lastIndexOf('/');
                String directory = slash >= 0 ? base.substring(0, slash + 1) : (authority != null ? "/" : "");
                newPath = URIPaths.normalize(directory + relativePath, false);
            }
            setFile(newPath, relativeQuery);
            return;
        }
        protocol = scheme.toLowerCase();
        ref = reference;
        parseAfterScheme(rest.substring(scheme.length() + 1), spec);
    }

    public URL(String protocol, String host, int port, String file) throws MalformedURLException {
        if (protocol == null) {
            throw new MalformedURLException("null protocol");
        }
        if (port < -1) {
            throw new MalformedURLException("Invalid port number :" + port);
        }
        content = null;
        this.protocol = protocol.toLowerCase();
        if (host != null && host.indexOf(':') >= 0 && !host.startsWith("[")) {
            host = "[" + host + "]";
        }
        this.host = host == null ? "" : host;
        this.port = port;
        this.authority = this.host.length() == 0 ? null : (port == -1 ? this.host : this.host + ":" + port);
        int hash = file.indexOf('#');
        if (hash >= 0) {
            ref = file.substring(hash + 1);
            file = file.substring(0, hash);
        }
        int question = file.indexOf('?');
        setFile(question >= 0 ? file.substring(0, question) : file, question >= 0 ? file.substring(question + 1) : null);
    }

    public URL(String protocol, String host, String file) throws MalformedURLException {
        this(protocol, host, -1, file);
    }

    /** A URL of a resource whose bytes are already at hand. */
    URL(String spec, byte[] content) throws MalformedURLException {
        URL parsed = new URL(spec);
        copyFrom(parsed);
        this.ref = parsed.ref;
        this.content = content;
    }

    private void copyFrom(URL other) {
        protocol = other.protocol;
        authority = other.authority;
        userInfo = other.userInfo;
        host = other.host;
        port = other.port;
        file = other.file;
        path = other.path;
        query = other.query;
    }

    /** The scheme of "scheme:rest" when the text before the first colon is one. */
    private static String schemeOf(String text) {
        int colon = text.indexOf(':');
        if (colon <= 0 || !Character.isLetter(text.charAt(0))) {
            return null;
        }
        for (int i = 1; i < colon; i++) {
            char c = text.charAt(i);
            if (!(Character.isLetterOrDigit(c) || c == '+' || c == '-' || c == '.')) {
                return null;
            }
        }
        return text.substring(0, colon);
    }

    private void parseAfterScheme(String rest, String spec) throws MalformedURLException {
        authority = null;
        userInfo = null;
        host = "";
        port = -1;
        if (rest.startsWith("//")) {
            int end = rest.length();
            for (int i = 2; i < rest.length(); i++) {
                char c = rest.charAt(i);
                if (c == '/' || c == '?') {
                    end = i;
                    break;
                }
            }
            authority = rest.substring(2, end);
            parseAuthority(spec);
            rest = rest.substring(end);
        }
        int question = rest.indexOf('?');
        setFile(question >= 0 ? rest.substring(0, question) : rest, question >= 0 ? rest.substring(question + 1) : null);
    }

    private void parseAuthority(String spec) throws MalformedURLException {
        String hostPort = authority;
        int at = hostPort.lastIndexOf('@');
        if (at >= 0) {
            userInfo = hostPort.substring(0, at);
            hostPort = hostPort.substring(at + 1);
        }
        int colon = hostPort.lastIndexOf(':');
        int bracket = hostPort.lastIndexOf(']');
        if (colon > bracket) {
            host = hostPort.substring(0, colon);
            String digits = hostPort.substring(colon + 1);
            if (digits.length() > 0) {
                try {
                    port = Integer.parseInt(digits);
                } catch (NumberFormatException e) {
                    throw new MalformedURLException("For input string: \"" + digits + "\"");
                }
                if (port < 0) {
                    throw new MalformedURLException("Invalid port number :" + port);
                }
            }
        } else {
            host = hostPort;
        }
    }

    private void setFile(String newPath, String newQuery) {
        path = newPath;
        query = newQuery;
        file = newQuery == null ? newPath : newPath + "?" + newQuery;
    }

    public String getProtocol() {
        return protocol;
    }

    public String getHost() {
        return host;
    }

    public int getPort() {
        return port;
    }

    public int getDefaultPort() {
        if (protocol.equals("http")) {
            return 80;
        }
        if (protocol.equals("https")) {
            return 443;
        }
        if (protocol.equals("ftp")) {
            return 21;
        }
        return -1;
    }

    public String getFile() {
        return file;
    }

    public String getPath() {
        return path;
    }

    public String getQuery() {
        return query;
    }

    public String getRef() {
        return ref;
    }

    public String getUserInfo() {
        return userInfo;
    }

    public String getAuthority() {
        return authority;
    }

    public InputStream openStream() throws IOException {
        if (content != null) {
            return new ByteArrayInputStream(content);
        }
        if (protocol.equals("file") && host.length() == 0) {
            return new java.io.FileInputStream(URIParser.decode(path));
        }
        if (protocol.equals("jar")) {
            return orvo.util.ResourcePath.openJarEntry(file);
        }
        throw new IOException("no handler for protocol " + protocol);
    }

    public boolean sameFile(URL other) {
        return other != null && protocol.equals(other.protocol) && host.equalsIgnoreCase(other.host)
                && port == other.port && file.equals(other.file);
    }

    public URI toURI() throws URISyntaxException {
        return new URI(toExternalForm());
    }

    public String toExternalForm() {
        StringBuilder b = new StringBuilder(protocol).append(':');
        if (authority != null && authority.length() > 0) {
            b.append("//").append(authority);
        }
        b.append(file);
        if (ref != null) {
            b.append('#').append(ref);
        }
        return b.toString();
    }

    public String toString() {
        return toExternalForm();
    }

    public boolean equals(Object o) {
        return o instanceof URL && ((URL) o).toExternalForm().equals(toExternalForm());
    }

    public int hashCode() {
        return toExternalForm().hashCode();
    }
}
