package java.net;

/**
 * A URI reference as RFC 2396 describes it: an opaque URI (scheme:part) or a hierarchical
 * one with authority, path, query and fragment. The raw components keep their escapes; the
 * getters without "Raw" decode them (UTF-8).
 */
public final class URI implements Comparable<URI>, java.io.Serializable {
    private static final long serialVersionUID = -6052424284110960213L;

    private final String string;
    private transient String scheme;
    private transient String schemeSpecificPart;
    private transient String authority;
    private transient String userInfo;
    private transient String host;
    private transient int port = -1;
    private transient String path;
    private transient String query;
    private transient String fragment;

    public URI(String str) throws URISyntaxException {
        this.string = str;
        new URIParser(this, str).parse(false);
    }

    public URI(String scheme, String ssp, String fragment) throws URISyntaxException {
        this(compose(scheme, ssp, fragment));
    }

    public URI(String scheme, String userInfo, String host, int port, String path, String query, String fragment)
            throws URISyntaxException {
        this(compose(scheme, userInfo, host, port, path, query, fragment));
    }

    public URI(String scheme, String host, String path, String fragment) throws URISyntaxException {
        this(scheme, null, host, -1, path, null, fragment);
    }

    public URI(String scheme, String authority, String path, String query, String fragment)
            throws URISyntaxException {
        this(composeAuthority(scheme, authority, path, query, fragment));
    }

    private static String compose(String scheme, String ssp, String fragment) {
        StringBuilder b = new StringBuilder();
        if (scheme != null) {
            b.append(scheme).append(':');
        }
        if (ssp != null) {
            b.append(URIParser.quote(ssp, URIParser.RESERVED + URIParser.UNRESERVED));
        }
        if (fragment != null) {
            b.append('#').append(URIParser.quote(fragment, URIParser.RESERVED + URIParser.UNRESERVED));
        }
        return b.toString();
    }

    private static String compose(String scheme, String userInfo, String host, int port, String path, String query,
                                  String fragment) throws URISyntaxException {
        StringBuilder b = new StringBuilder();
        if (scheme != null) {
            b.append(scheme).append(':');
        }
        if (host != null) {
            b.append("//");
            if (userInfo != null) {
                b.append(URIParser.quote(userInfo, URIParser.UNRESERVED + ";:&=+$,")).append('@');
            }
            boolean literal = host.indexOf(':') >= 0 && !host.startsWith("[");
            b.append(literal ? "[" + host + "]" : host);
            if (port != -1) {
                b.append(':').append(port);
            }
        }
        appendPathQueryFragment(b, scheme, host != null, path, query, fragment);
        return b.toString();
    }

    private static String composeAuthority(String scheme, String authority, String path, String query,
                                           String fragment) throws URISyntaxException {
        StringBuilder b = new StringBuilder();
        if (scheme != null) {
            b.append(scheme).append(':');
        }
        if (authority != null) {
            b.append("//").append(URIParser.quote(authority, URIParser.RESERVED + URIParser.UNRESERVED + "[]"));
        }
        appendPathQueryFragment(b, scheme, authority != null, path, query, fragment);
        return b.toString();
    }

    private static void appendPathQueryFragment(StringBuilder b, String scheme, boolean hasAuthority, String path,
                                                String query, String fragment) throws URISyntaxException {
        if (path != null && path.length() > 0) {
            if ((scheme != null || hasAuthority) && path.charAt(0) != '/') {
                throw new URISyntaxException(b.toString(), "Relative path in absolute URI");
            }
            b.append(URIParser.quote(path, URIParser.UNRESERVED + "/;:@&=+$,"));
        }
        if (query != null) {
            b.append('?').append(URIParser.quote(query, URIParser.RESERVED + URIParser.UNRESERVED));
        }
        if (fragment != null) {
            b.append('#').append(URIParser.quote(fragment, URIParser.RESERVED + URIParser.UNRESERVED));
        }
    }

    public static URI create(String str) {
        try {
            return new URI(str);
        } catch (URISyntaxException e) {
            IllegalArgumentException wrapped = new IllegalArgumentException(e.getMessage());
            wrapped.initCause(e);
            throw wrapped;
        }
    }

    /** Called by the parser with each component it found (raw, escapes kept). */
    void setComponents(String scheme, String ssp, String authority, String userInfo, String host, int port,
                       String path, String query, String fragment) {
        this.scheme = scheme;
        this.schemeSpecificPart = ssp;
        this.authority = authority;
        this.userInfo = userInfo;
        this.host = host;
        this.port = port;
        this.path = path;
        this.query = query;
        this.fragment = fragment;
    }

    public URI parseServerAuthority() throws URISyntaxException {
        if (authority != null && host == null) {
            new URIParser(new URI(string), string).parse(true);
        }
        return this;
    }

    public String getScheme() {
        return scheme;
    }

    public boolean isAbsolute() {
        return scheme != null;
    }

    public boolean isOpaque() {
        return path == null;
    }

    public String getRawSchemeSpecificPart() {
        return schemeSpecificPart;
    }

    public String getSchemeSpecificPart() {
        return URIParser.decode(schemeSpecificPart);
    }

    public String getRawAuthority() {
        return authority;
    }

    public String getAuthority() {
        return URIParser.decode(authority);
    }

    public String getRawUserInfo() {
        return userInfo;
    }

    public String getUserInfo() {
        return URIParser.decode(userInfo);
    }

    public String getHost() {
        return host;
    }

    public int getPort() {
        return port;
    }

    public String getRawPath() {
        return path;
    }

    public String getPath() {
        return URIParser.decode(path);
    }

    public String getRawQuery() {
        return query;
    }

    public String getQuery() {
        return URIParser.decode(query);
    }

    public String getRawFragment() {
        return fragment;
    }

    public String getFragment() {
        return URIParser.decode(fragment);
    }

    /** The path with "." segments and "x/.." pairs taken out. */
    public URI normalize() {
        if (isOpaque() || path.length() == 0) {
            return this;
        }
        String normal = URIPaths.normalize(path, scheme == null && authority == null);
        if (normal.equals(path)) {
            return this;
        }
        return build(scheme, authority, normal, query, fragment);
    }

    public URI resolve(String str) {
        return resolve(create(str));
    }

    public URI resolve(URI uri) {
        if (uri.isOpaque() || isOpaque() || uri.scheme != null) {
            return uri;
        }
        if (uri.fragment != null && uri.path.length() == 0 && uri.authority == null && uri.query == null) {
            if (fragment != null && uri.fragment.equals(fragment)) {
                return this;
            }
            return build(scheme, authority, path, query, uri.fragment);
        }
        if (uri.authority != null) {
            return build(scheme, uri.authority, uri.path, uri.query, uri.fragment);
        }
        String merged;
        if (uri.path.startsWith("/")) {
            merged = uri.path;
        } else {
            int slash = path.lastIndexOf('/');
            merged = URIPaths.normalize((slash >= 0 ? path.substring(0, slash + 1) : "") + uri.path,
                    scheme == null && authority == null);
        }
        return build(scheme, authority, merged, uri.query, uri.fragment);
    }

    public URI relativize(URI uri) {
        if (uri.isOpaque() || isOpaque()) {
            return uri;
        }
        if (!same(scheme, uri.scheme, true) || !same(authority, uri.authority, false)) {
            return uri;
        }
        String base = normalize().path;
        String child = uri.normalize().path;
        if (!base.equals(child)) {
            if (!base.endsWith("/")) {
                base = base + "/";
            }
            if (!child.startsWith(base)) {
                return uri;
            }
        }
        return build(null, null, child.substring(Math.min(base.length(), child.length())), uri.query, uri.fragment);
    }

    private static boolean same(String a, String b, boolean ignoreCase) {
        if (a == null || b == null) {
            return a == b;
        }
        return ignoreCase ? a.equalsIgnoreCase(b) : a.equals(b);
    }

    private static URI build(String scheme, String authority, String path, String query, String fragment) {
        StringBuilder b = new StringBuilder();
        if (scheme != null) {
            b.append(scheme).append(':');
        }
        if (authority != null) {
            b.append("//").append(authority);
        }
        b.append(path);
        if (query != null) {
            b.append('?').append(query);
        }
        if (fragment != null) {
            b.append('#').append(fragment);
        }
        return create(b.toString());
    }

    public URL toURL() throws MalformedURLException {
        if (!isAbsolute()) {
            throw new IllegalArgumentException("URI is not absolute");
        }
        return new URL(toString());
    }

    public String toString() {
        return string;
    }

    public String toASCIIString() {
        return URIParser.encodeNonASCII(string);
    }

    public boolean equals(Object o) {
        if (!(o instanceof URI)) {
            return false;
        }
        return compareTo((URI) o) == 0;
    }

    public int hashCode() {
        int h = 0;
        h = h * 31 + (scheme == null ? 0 : scheme.toLowerCase().hashCode());
        h = h * 31 + (fragment == null ? 0 : fragment.hashCode());
        if (isOpaque()) {
            return h * 31 + schemeSpecificPart.hashCode();
        }
        h = h * 31 + (path == null ? 0 : path.hashCode());
        h = h * 31 + (query == null ? 0 : query.hashCode());
        if (host != null) {
            h = h * 31 + (userInfo == null ? 0 : userInfo.hashCode());
            h = h * 31 + host.toLowerCase().hashCode();
            return h * 31 + port;
        }
        return h * 31 + (authority == null ? 0 : authority.hashCode());
    }

    /** Scheme (case ignored), then the parts in order; an absent part sorts first. */
    public int compareTo(URI that) {
        int c = compare(scheme, that.scheme, true);
        if (c != 0) {
            return c;
        }
        if (isOpaque() != that.isOpaque()) {
            return isOpaque() ? 1 : -1;
        }
        if (isOpaque()) {
            c = compare(schemeSpecificPart, that.schemeSpecificPart, false);
            return c != 0 ? c : compare(fragment, that.fragment, false);
        }
        if (host != null && that.host != null) {
            c = compare(userInfo, that.userInfo, false);
            if (c == 0) {
                c = compare(host, that.host, true);
            }
            if (c == 0) {
                c = port - that.port;
            }
        } else {
            c = compare(authority, that.authority, false);
        }
        if (c == 0) {
            c = compare(path, that.path, false);
        }
        if (c == 0) {
            c = compare(query, that.query, false);
        }
        if (c == 0) {
            c = compare(fragment, that.fragment, false);
        }
        return c;
    }

    private static int compare(String a, String b, boolean ignoreCase) {
        if (a == b) {
            return 0;
        }
        if (a == null) {
            return -1;
        }
        if (b == null) {
            return 1;
        }
        return ignoreCase ? a.compareToIgnoreCase(b) : a.compareTo(b);
    }
}
