package java.net;

import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStream;

/**
 * A uniform resource locator, split into protocol, host, port and file. A URL the
 * virtual machine makes for a resource it already holds in memory carries those bytes,
 * and openStream reads them.
 */
public final class URL implements java.io.Serializable {
    private final String protocol;
    private final String host;
    private final int port;
    private final String file;
    private final transient byte[] content;

    public URL(String spec) throws MalformedURLException {
        int colon = spec.indexOf(':');
        if (colon <= 0) {
            throw new MalformedURLException("no protocol: " + spec);
        }
        protocol = spec.substring(0, colon);
        String rest = spec.substring(colon + 1);
        if (rest.startsWith("//")) {
            String authority = rest.substring(2);
            int slash = authority.indexOf('/');
            String hostPort = slash < 0 ? authority : authority.substring(0, slash);
            file = slash < 0 ? "" : authority.substring(slash);
            int portColon = hostPort.lastIndexOf(':');
            if (portColon >= 0) {
                host = hostPort.substring(0, portColon);
                try {
                    port = Integer.parseInt(hostPort.substring(portColon + 1));
                } catch (NumberFormatException e) {
                    throw new MalformedURLException("bad port: " + spec);
                }
            } else {
                host = hostPort;
                port = -1;
            }
        } else {
            host = "";
            port = -1;
            file = rest;
        }
        content = null;
    }

    /** A URL of a resource whose bytes are already at hand. */
    URL(String spec, byte[] content) throws MalformedURLException {
        URL parsed = new URL(spec);
        this.protocol = parsed.protocol;
        this.host = parsed.host;
        this.port = parsed.port;
        this.file = parsed.file;
        this.content = content;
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

    public String getFile() {
        return file;
    }

    public InputStream openStream() throws IOException {
        if (content != null) {
            return new ByteArrayInputStream(content);
        }
        if (protocol.equals("file") && host.length() == 0) {
            return new java.io.FileInputStream(file);
        }
        if (protocol.equals("jar")) {
            return orvo.util.ResourcePath.openJarEntry(file);
        }
        throw new IOException("no handler for protocol " + protocol);
    }

    public String toExternalForm() {
        if (host.length() == 0 && port < 0) {
            return protocol + ":" + file;
        }
        return protocol + "://" + host + (port < 0 ? "" : ":" + port) + file;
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
