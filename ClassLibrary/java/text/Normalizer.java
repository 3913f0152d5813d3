package java.text;

/**
 * The Unicode normalization forms (Unicode Standard Annex #15) of text: canonical or
 * compatibility decomposition, each optionally followed by canonical composition.
 *
 * The character data is Unicode's for the characters of Unicode 4.0, the character set of
 * this class library; other code points are left as they are.
 */
public final class Normalizer {
    public static enum Form {
        /** Canonical decomposition. */
        NFD,
        /** Canonical decomposition, then canonical composition. */
        NFC,
        /** Compatibility decomposition. */
        NFKD,
        /** Compatibility decomposition, then canonical composition. */
        NFKC
    }

    private Normalizer() {
    }

    public static String normalize(CharSequence src, Form form) {
        if (src == null || form == null) {
            throw new NullPointerException();
        }
        String text = src.toString();
        if (isPlain(text)) {
            return text;
        }
        NormalizerData data = NormalizerData.get();
        boolean compatibility = form == Form.NFKD || form == Form.NFKC;
        if (data.isQuickNormalized(text, compatibility)) {
            return text;
        }
        return data.normalize(text, compatibility, form == Form.NFC || form == Form.NFKC);
    }

    public static boolean isNormalized(CharSequence src, Form form) {
        if (src == null || form == null) {
            throw new NullPointerException();
        }
        return normalize(src, form).contentEquals(src);
    }

    /** Text below U+00A0 is the same in every form. */
    private static boolean isPlain(String text) {
        for (int i = 0; i < text.length(); i++) {
            if (text.charAt(i) >= 0xA0) {
                return false;
            }
        }
        return true;
    }
}
