package java.security;

/** Where a class came from. */
public class CodeSource implements java.io.Serializable {
    private final java.net.URL location;

    public CodeSource(java.net.URL location, java.security.cert.Certificate[] certificates) {
        this.location = location;
    }

    public final java.net.URL getLocation() {
        return location;
    }
}
