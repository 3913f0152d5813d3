import java.net.MalformedURLException;
import java.net.URI;
import java.net.URISyntaxException;
import java.net.URL;

/** URI parsing into components, normalisation, resolution and relativisation, the
 * component constructors' quoting, and URL parsing. */
public class NetURIs {
    static String show(String s) {
        return s == null ? "-" : s;
    }

    static void parse(String text) {
        try {
            URI u = new URI(text);
            System.out.println(text + " => scheme " + show(u.getScheme()) + " ssp " + show(u.getRawSchemeSpecificPart())
                    + " auth " + show(u.getRawAuthority()) + " user " + show(u.getUserInfo()) + " host " + show(u.getHost())
                    + " port " + u.getPort() + " path " + show(u.getRawPath()) + " query " + show(u.getRawQuery())
                    + " frag " + show(u.getRawFragment()) + " abs " + u.isAbsolute() + " opaque " + u.isOpaque()
                    + " decodedPath " + show(u.getPath()));
        } catch (URISyntaxException e) {
            System.out.println(text + " => URISyntaxException: " + e.getReason() + " index " + e.getIndex());
        }
    }

    public static void main(String[] args) throws Exception {
        String[] texts = {"http://user:pw@www.example.com:8080/a/b/c.html?x=1&y=2#top", "mailto:someone@example.com",
            "urn:isbn:096139210x", "news:comp.lang.java", "file:///tmp/x%20y.txt", "../relative/path?q", "#only",
            "", "//host.example/p", "http://[::1]:80/v6", "http://example.com", "http://example.com:/x",
            "http://a_b.example/reg", "a b", "http://x/%zz", "http://x/%4", ":no-scheme", "1http://x", "http:",
            "http://host/path with space", "s://h/p?q#f#g", "HTTP://H/%41%42"};
        for (int i = 0; i < texts.length; i++) {
            parse(texts[i]);
        }

        String[] paths = {"/a/b/../c/./d", "a/../../b", "./a:b", "/../x", "a/b/..", "/a/./", "x/y/../../z/."};
        for (int i = 0; i < paths.length; i++) {
            System.out.println("normalize " + paths[i] + " -> " + new URI(paths[i]).normalize());
        }

        URI base = new URI("http://a/b/c/d;p?q");
        String[] refs = {"g", "./g", "g/", "/g", "//g", "?y", "g?y", "#s", "g#s", "..", "../g", "../..", "../../g",
            "g;x=1/../y", "http:g", "mailto:x@y"};
        for (int i = 0; i < refs.length; i++) {
            System.out.println("resolve " + refs[i] + " -> " + base.resolve(refs[i]));
        }

        URI root = new URI("http://example.com/docs/");
        String[] children = {"http://example.com/docs/guide/intro.html?x#y", "http://example.com/other", "http://other.com/docs/a",
            "https://example.com/docs/a", "http://example.com/docs/"};
        for (int i = 0; i < children.length; i++) {
            System.out.println("relativize " + children[i] + " -> " + root.relativize(new URI(children[i])));
        }

        System.out.println(new URI("http", "user name", "host.example", 81, "/a path/\u00e9", "q=a b", "frag ment").toASCIIString());
        System.out.println(new URI("file", null, "/tmp/with space", null));
        System.out.println(new URI("mailto", "a b@example.com", null));
        System.out.println(new URI("http", "host:8", "/p", "k=v", null));
        System.out.println(new URI("http://h/\u00e9").toASCIIString());
        try {
            new URI("http", "host", "relative", null);
        } catch (URISyntaxException e) {
            System.out.println("relative path: " + e.getReason());
        }
        try {
            URI.create("a b");
        } catch (IllegalArgumentException e) {
            System.out.println("create: IllegalArgumentException");
        }
        System.out.println("equal " + new URI("HTTP://example.com/x").equals(new URI("http://example.com/x")) + " "
                + new URI("http://example.com/x").equals(new URI("http://example.com/y")) + " compare "
                + Integer.signum(new URI("http://a/x").compareTo(new URI("http://a/y"))));
        System.out.println("toURL " + new URI("http://example.com:8080/p?q").toURL());

        String[] urls = {"http://www.example.com:8080/docs/index.html?name=net#top", "file:/tmp/a.txt", "ftp://user@ftp.example/pub",
            "http://example.com", "jar:file:/x.jar!/a/b.class", "no-protocol", "http://example.com:bad/"};
        for (int i = 0; i < urls.length; i++) {
            try {
                URL u = new URL(urls[i]);
                System.out.println(urls[i] + " => protocol " + u.getProtocol() + " host " + u.getHost() + " port " + u.getPort()
                        + " default " + u.getDefaultPort() + " file " + u.getFile() + " path " + u.getPath() + " query "
                        + show(u.getQuery()) + " ref " + show(u.getRef()) + " user " + show(u.getUserInfo())
                        + " authority " + show(u.getAuthority()) + " form " + u.toExternalForm());
            } catch (MalformedURLException e) {
                System.out.println(urls[i] + " => MalformedURLException");
            }
        }
        URL context = new URL("http://example.com/a/b/c.html");
        String[] specs = {"d.html", "../e.html", "/root.html", "?q=1", "#frag", "https://other.example/x"};
        for (int i = 0; i < specs.length; i++) {
            System.out.println("context + " + specs[i] + " -> " + new URL(context, specs[i]));
        }
        System.out.println(new URL("http", "example.com", 8080, "/x?y"));
        System.out.println(new URL("http", "example.com", "/x"));
        System.out.println("same file " + new URL("http://h/p#a").sameFile(new URL("http://h/p#b")));
        System.out.println("toURI " + new URL("http://h/p?q#f").toURI().getFragment());

        String[] forms = {"a b&c=d/e?f", "safe.-*_AZaz09", "\u00fcber \u20ac", ""};
        for (int i = 0; i < forms.length; i++) {
            String encoded = java.net.URLEncoder.encode(forms[i], "UTF-8");
            System.out.println("form " + encoded + " back " + java.net.URLDecoder.decode(encoded, "UTF-8").equals(forms[i]));
        }
        String[] broken = {"%", "%4", "%zz", "a%2"};
        for (int i = 0; i < broken.length; i++) {
            try {
                java.net.URLDecoder.decode(broken[i], "UTF-8");
                System.out.println("decoded " + broken[i]);
            } catch (IllegalArgumentException e) {
                System.out.println("decode " + broken[i] + ": IllegalArgumentException");
            }
        }
        try {
            java.net.URLEncoder.encode("x", "no-such-charset");
        } catch (java.io.UnsupportedEncodingException e) {
            System.out.println("unknown charset: UnsupportedEncodingException");
        }
    }
}
