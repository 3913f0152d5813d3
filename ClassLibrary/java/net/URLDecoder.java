package java.net;

import java.io.ByteArrayOutputStream;
import java.io.UnsupportedEncodingException;

/** The reverse of URLEncoder: '+' becomes a space and %XX sequences bytes of the encoding. */
public class URLDecoder {
    public URLDecoder() {
    }

    /** @deprecated the platform's default encoding is used; name one instead */
    public static String decode(String s) {
        try {
            return decode(s, System.getProperty("file.encoding", "UTF-8"));
        } catch (UnsupportedEncodingException e) {
            try {
                return decode(s, "UTF-8");
            } catch (UnsupportedEncodingException never) {
                throw new InternalError("UTF-8");
            }
        }
    }

    public static String decode(String s, String enc) throws UnsupportedEncodingException {
        if (enc.length() == 0) {
            throw new UnsupportedEncodingException("URLDecoder: empty string enc parameter");
        }
        StringBuilder b = new StringBuilder(s.length());
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        int i = 0;
        while (i < s.length()) {
            char c = s.charAt(i);
            if (c == '+') {
                b.append(' ');
                i++;
            } else if (c == '%') {
                bytes.reset();
                while (i < s.length() && s.charAt(i) == '%') {
                    if (i + 2 >= s.length()) {
                        throw new IllegalArgumentException("URLDecoder: Incomplete trailing escape (%) pattern");
                    }
                    int high = Character.digit(s.charAt(i + 1), 16);
                    int low = Character.digit(s.charAt(i + 2), 16);
                    if (high < 0 || low < 0) {
                        throw new IllegalArgumentException(
                                "URLDecoder: Illegal hex characters in escape (%) pattern - For input string: \""
                                        + s.substring(i + 1, i + 3) + "\"");
                    }
                    bytes.write(high << 4 | low);
                    i += 3;
                }
                b.append(new String(bytes.toByteArray(), enc));
            } else {
                b.append(c);
                i++;
            }
        }
        return b.toString();
    }
}
