package java.net;

import java.io.UnsupportedEncodingException;

/** HTML form encoding: letters, digits and ".-*_" stay, a space becomes '+', every other
 * character becomes %XX of its bytes in the named encoding. */
public class URLEncoder {
    private URLEncoder() {
    }

    /** @deprecated the platform's default encoding is used; name one instead */
    public static String encode(String s) {
        try {
            return encode(s, System.getProperty("file.encoding", "UTF-8"));
        } catch (UnsupportedEncodingException e) {
            try {
                return encode(s, "UTF-8");
            } catch (UnsupportedEncodingException never) {
                throw new InternalError("UTF-8");
            }
        }
    }

    public static String encode(String s, String enc) throws UnsupportedEncodingException {
        if (enc == null) {
            throw new NullPointerException("charsetName");
        }
        "".getBytes(enc);
        StringBuilder b = new StringBuilder(s.length());
        int i = 0;
        while (i < s.length()) {
            char c = s.charAt(i);
            if (c < 0x80 && (Character.isLetterOrDigit(c) || ".-*_".indexOf(c) >= 0)) {
                b.append(c);
                i++;
            } else if (c == ' ') {
                b.append('+');
                i++;
            } else {
                int end = i + 1;
                while (end < s.length()) {
                    char d = s.charAt(end);
                    if (d < 0x80 && (Character.isLetterOrDigit(d) || ".-*_ ".indexOf(d) >= 0)) {
                        break;
                    }
                    end++;
                }
                byte[] bytes = s.substring(i, end).getBytes(enc);
                for (int k = 0; k < bytes.length; k++) {
                    b.append('%').append(Character.toUpperCase(Character.forDigit((bytes[k] >> 4) & 0xf, 16)))
                            .append(Character.toUpperCase(Character.forDigit(bytes[k] & 0xf, 16)));
                }
                i = end;
            }
        }
        return b.toString();
    }
}
