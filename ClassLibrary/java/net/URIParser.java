package java.net;

/** Splits URI text into its components and checks each one's characters. */
final class URIParser {
    static final String UNRESERVED = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-!.~'()*";
    static final String RESERVED = ";/?:@&=+$,[]";
    private static final String PUNCT = ",;:$&+=";

    private final URI target;
    private final String input;

    URIParser(URI target, String input) {
        this.target = target;
        this.input = input;
    }

    private URISyntaxException fail(String reason, int index) {
        return new URISyntaxException(input, reason, index);
    }

    /** Characters allowed in a component: its set, escapes "%XX", and non-ASCII others. */
    private void check(int from, int to, String allowed, String component) throws URISyntaxException {
        for (int i = from; i < to; i++) {
            char c = input.charAt(i);
            if (c == '%') {
                if (i + 2 >= to || !isHex(charAt(i + 1)) || !isHex(charAt(i + 2))) {
                    throw fail("Malformed escape pair", i);
                }
                i += 2;
                continue;
            }
            if (allowed.indexOf(c) >= 0) {
                continue;
            }
            if (c > 0x7f && !Character.isISOControl(c) && !Character.isSpaceChar(c)) {
                continue;
            }
            throw fail("Illegal character in " + component, i);
        }
    }

    private char charAt(int i) {
        return i < input.length() ? input.charAt(i) : 0;
    }

    private static boolean isHex(char c) {
        return Character.digit(c, 16) >= 0 && c < 0x80;
    }

    void parse(boolean requireServer) throws URISyntaxException {
        String s = input;
        int n = s.length();
        if (n == 0) {
            target.setComponents(null, "", null, null, null, -1, "", null, null);
            return;
        }
        int hash = s.indexOf('#');
        int end = hash < 0 ? n : hash;
        String fragment = null;
        if (hash >= 0) {
            check(hash + 1, n, UNRESERVED + RESERVED, "fragment");
            fragment = s.substring(hash + 1);
        }
        String scheme = null;
        int p = 0;
        int colon = s.indexOf(':');
        if (colon >= 0 && colon < end) {
            int slash = firstOf(s, "/?", 0, end);
            if (slash < 0 || colon < slash) {
                if (colon == 0) {
                    throw fail("Expected scheme name", 0);
                }
                if (!Character.isLetter(s.charAt(0)) || s.charAt(0) > 0x7f) {
                    throw fail("Illegal character in scheme name", 0);
                }
                for (int i = 1; i < colon; i++) {
                    char c = s.charAt(i);
                    if (!(c < 0x80 && (Character.isLetterOrDigit(c) || c == '+' || c == '-' || c == '.'))) {
                        throw fail("Illegal character in scheme name", i);
                    }
                }
                scheme = s.substring(0, colon);
                p = colon + 1;
                if (p == end) {
                    throw fail("Expected scheme-specific part", p);
                }
            }
        }
        String ssp = s.substring(p, end);
        if (scheme != null && s.charAt(p) != '/') {
            check(p, end, UNRESERVED + RESERVED, "opaque part");
            target.setComponents(scheme, ssp, null, null, null, -1, null, null, fragment);
            return;
        }
        String authority = null;
        String userInfo = null;
        String host = null;
        int port = -1;
        if (s.startsWith("//", p)) {
            int authorityEnd = firstOf(s, "/?", p + 2, end);
            if (authorityEnd < 0) {
                authorityEnd = end;
            }
            check(p + 2, authorityEnd, UNRESERVED + PUNCT + "@[]", "authority");
            authority = s.substring(p + 2, authorityEnd);
            if (authority.length() == 0) {
                if (authorityEnd == end && end > p + 2) {
                    throw fail("Expected authority", p + 2);
                }
                authority = null;
                if (authorityEnd == end) {
                    throw fail("Expected authority", p + 2);
                }
            } else {
                Object[] server = parseServer(authority, p + 2, requireServer);
                if (server != null) {
                    userInfo = (String) server[0];
                    host = (String) server[1];
                    port = ((Integer) server[2]).intValue();
                }
            }
            p = authorityEnd;
        }
        int question = s.indexOf('?', p);
        int pathEnd = question >= 0 && question < end ? question : end;
        check(p, pathEnd, UNRESERVED + "/;:@&=+$,", "path");
        String path = s.substring(p, pathEnd);
        String query = null;
        if (pathEnd < end) {
            check(pathEnd + 1, end, UNRESERVED + RESERVED, "query");
            query = s.substring(pathEnd + 1, end);
        }
        target.setComponents(scheme, ssp, authority, userInfo, host, port, path, query, fragment);
    }

    /** [user-info, host, port] of a server authority, or null for a registry one. */
    private Object[] parseServer(String authority, int offset, boolean require) throws URISyntaxException {
        String userInfo = null;
        int at = authority.lastIndexOf('@');
        String hostPort = authority;
        if (at >= 0) {
            userInfo = authority.substring(0, at);
            hostPort = authority.substring(at + 1);
        }
        String host;
        String portText = null;
        if (hostPort.startsWith("[")) {
            int close = hostPort.indexOf(']');
            if (close < 0) {
                throw fail("Expected closing bracket for IPv6 address", offset + authority.length());
            }
            host = hostPort.substring(0, close + 1);
            if (AddressText.parseIPv6(host.substring(1, close)) == null) {
                throw fail("Malformed IPv6 address", offset + (at + 1) + 1);
            }
            if (close + 1 < hostPort.length()) {
                if (hostPort.charAt(close + 1) != ':') {
                    throw fail("Illegal character in authority", offset + at + 1 + close + 1);
                }
                portText = hostPort.substring(close + 2);
            }
        } else {
            int colon = hostPort.lastIndexOf(':');
            host = colon >= 0 ? hostPort.substring(0, colon) : hostPort;
            portText = colon >= 0 ? hostPort.substring(colon + 1) : null;
        }
        int port = -1;
        boolean server = isHostName(host) || host.startsWith("[");
        if (server && portText != null && portText.length() > 0) {
            for (int i = 0; i < portText.length(); i++) {
                if (!Character.isDigit(portText.charAt(i)) || portText.charAt(i) > 0x7f) {
                    server = false;
                }
            }
            if (server) {
                try {
                    port = Integer.parseInt(portText);
                } catch (NumberFormatException e) {
                    server = false;
                }
            }
        }
        if (!server) {
            if (require) {
                throw fail("Illegal character in hostname", offset);
            }
            return null;
        }
        return new Object[] {userInfo, host, Integer.valueOf(port)};
    }

    /** A host name of labels (letters, digits, inner hyphens) or a dotted IPv4 address. */
    private static boolean isHostName(String host) {
        if (host.length() == 0) {
            return false;
        }
        String[] labels = host.split("\\.", -1);
        for (int i = 0; i < labels.length; i++) {
            String label = labels[i];
            if (label.length() == 0) {
                if (i == labels.length - 1 && i > 0) {
                    continue;
                }
                return false;
            }
            for (int k = 0; k < label.length(); k++) {
                char c = label.charAt(k);
                boolean ok = c < 0x80 && (Character.isLetterOrDigit(c) || c == '-' && k > 0 && k < label.length() - 1);
                if (!ok) {
                    return false;
                }
            }
        }
        return true;
    }

    private static int firstOf(String s, String chars, int from, int to) {
        for (int i = from; i < to; i++) {
            if (chars.indexOf(s.charAt(i)) >= 0) {
                return i;
            }
        }
        return -1;
    }

    /** Escapes as %XX (UTF-8) every character outside the allowed set; non-ASCII letters stay. */
    static String quote(String text, String allowed) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (allowed.indexOf(c) >= 0 || c > 0x7f && !Character.isISOControl(c) && !Character.isSpaceChar(c)) {
                b.append(c);
            } else {
                appendEscaped(b, String.valueOf(c));
            }
        }
        return b.toString();
    }

    private static void appendEscaped(StringBuilder b, String chars) {
        byte[] bytes;
        try {
            bytes = chars.getBytes("UTF-8");
        } catch (java.io.UnsupportedEncodingException e) {
            throw new InternalError("UTF-8");
        }
        for (int k = 0; k < bytes.length; k++) {
            b.append('%').append(Character.toUpperCase(Character.forDigit((bytes[k] >> 4) & 0xf, 16)))
                    .append(Character.toUpperCase(Character.forDigit(bytes[k] & 0xf, 16)));
        }
    }

    /** Every non-ASCII character escaped. */
    static String encodeNonASCII(String text) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (c < 0x80) {
                b.append(c);
            } else if (Character.isHighSurrogate(c) && i + 1 < text.length()) {
                appendEscaped(b, text.substring(i, i + 2));
                i++;
            } else {
                appendEscaped(b, String.valueOf(c));
            }
        }
        return b.toString();
    }

    /** %XX sequences decoded as UTF-8; null stays null. */
    static String decode(String text) {
        if (text == null || text.indexOf('%') < 0) {
            return text;
        }
        StringBuilder b = new StringBuilder();
        java.io.ByteArrayOutputStream bytes = new java.io.ByteArrayOutputStream();
        int i = 0;
        while (i < text.length()) {
            char c = text.charAt(i);
            if (c == '%' && i + 2 < text.length()) {
                bytes.reset();
                while (i + 2 < text.length() && text.charAt(i) == '%') {
                    bytes.write(Character.digit(text.charAt(i + 1), 16) << 4 | Character.digit(text.charAt(i + 2), 16));
                    i += 3;
                }
                try {
                    b.append(new String(bytes.toByteArray(), "UTF-8"));
                } catch (java.io.UnsupportedEncodingException e) {
                    throw new InternalError("UTF-8");
                }
            } else {
                b.append(c);
                i++;
            }
        }
        return b.toString();
    }
}
