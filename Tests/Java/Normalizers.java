import java.text.Normalizer;
import java.util.Random;

/**
 * java.text.Normalizer in the four forms: decomposition, canonical reordering of combining
 * marks, composition with its exclusions and blocking, compatibility mappings, Hangul, and
 * characters outside the BMP; isNormalized; and a digest over every code point of a few
 * ranges, in each form.
 */
public class Normalizers {
    static String hex(String s) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length();) {
            int cp = s.codePointAt(i);
            b.append(i == 0 ? "" : " ").append(Integer.toHexString(cp));
            i += Character.charCount(cp);
        }
        return b.toString();
    }

    public static void main(String[] args) {
        String[] samples = { "abc", "\u00e9", "e\u0301", "\u1e9b\u0323", "\u0041\u030a", "\u212b", "\u2126",
            "\u00c5\u0327", "a\u0301\u0327", "a\u0327\u0301", "a\u0316\u0301\u0316", "\u0344", "\u0958",
            "\ufb01", "\u2460", "\u00bd", "\u3300", "\u1100\u1161\u11a8", "\uac00", "\uac01\u11a8", "\uac00\u11a8",
            "\u1100\u1100\u1161", "\u00c7\u0301", "o\u0328\u0304", "\u01ed", "\u0fb2\u0f80", "\u0f77",
            "\ud834\udd5e", "\ud834\udd57\ud834\udd65", "\ud87e\udc00", "\u0301a", "\u0301\u00e9", "\u00a0",
            "\u2000", "x\u0300\u0315\u0301", "\u1e0a\u0323", "\u1e0c\u0307", "\u03d3", "\u2163", "\uff21" };
        for (String s : samples) {
            StringBuilder line = new StringBuilder(hex(s) + ":");
            for (Normalizer.Form form : Normalizer.Form.values()) {
                line.append(' ').append(form).append('=').append(hex(Normalizer.normalize(s, form)))
                    .append(Normalizer.isNormalized(s, form) ? "*" : "");
            }
            System.out.println(line);
        }
        System.out.println("StringBuilder input: " + hex(Normalizer.normalize(new StringBuilder("A\u030a"), Normalizer.Form.NFC)));
        try {
            Normalizer.normalize(null, Normalizer.Form.NFC);
        } catch (NullPointerException e) {
            System.out.println("null text -> NullPointerException");
        }
        try {
            Normalizer.normalize("a", null);
        } catch (NullPointerException e) {
            System.out.println("null form -> NullPointerException");
        }
        System.out.println(Normalizer.Form.valueOf("NFKC") + " " + Normalizer.Form.values().length);

        // Digests of whole ranges: Latin, combining marks, Greek, Arabic presentation forms,
        // compatibility ideographs, Hangul syllables, and letterlike and enclosed forms.
        int[][] ranges = { { 0xA0, 0x250 }, { 0x300, 0x370 }, { 0x370, 0x400 }, { 0x1E00, 0x1F00 },
            { 0x1F00, 0x1F80 }, { 0x2100, 0x2200 }, { 0x2460, 0x24A0 }, { 0x3300, 0x3340 }, { 0xAC00, 0xAC20 },
            { 0xF900, 0xF920 }, { 0xFA30, 0xFA50 }, { 0xFB00, 0xFB50 }, { 0xFF00, 0xFF60 } };
        for (int[] range : ranges) {
            StringBuilder line = new StringBuilder(Integer.toHexString(range[0]) + "-" + Integer.toHexString(range[1]) + ":");
            for (Normalizer.Form form : Normalizer.Form.values()) {
                long digest = 0;
                int changed = 0;
                for (int cp = range[0]; cp < range[1]; cp++) {
                    if (isLater(cp)) {
                        continue;
                    }
                    String s = String.valueOf((char) cp);
                    String n = Normalizer.normalize(s, form);
                    if (!n.equals(s)) {
                        changed++;
                    }
                    digest = digest * 31 + n.hashCode();
                }
                line.append(' ').append(form).append(' ').append(changed).append(' ').append(digest);
            }
            System.out.println(line);
        }
        // Random sequences of letters and marks in every form.
        Random random = new Random(11);
        String pieces = "aeouAEOUcnsz\u00e9\u00c5\u0300\u0301\u0302\u0303\u0308\u0316\u0323\u0327\u0328\u0345\u1100\u1161\u11a8\uac00\u2126\ufb01";
        long digest = 0;
        for (int i = 0; i < 300; i++) {
            StringBuilder s = new StringBuilder();
            int n = 1 + random.nextInt(6);
            for (int k = 0; k < n; k++) {
                s.append(pieces.charAt(random.nextInt(pieces.length())));
            }
            for (Normalizer.Form form : Normalizer.Form.values()) {
                digest = digest * 31 + Normalizer.normalize(s, form).hashCode();
            }
        }
        System.out.println("random sequences digest " + digest);
    }

    /**
     * Whether Unicode assigned the code point, with normalization data, after version 4.0,
     * the character set of the class library: those are left out of the digests.
     */
    static boolean isLater(int cp) {
        int[][] later = { { 0x0358, 0x035C }, { 0x213C, 0x213C }, { 0x2150, 0x2152 }, { 0x2189, 0x2189 },
            { 0x3244, 0x3247 }, { 0x327E, 0x327E }, { 0x32FF, 0x32FF }, { 0xFA2E, 0xFA2F }, { 0xFA6B, 0xFA6D },
            { 0xFA70, 0xFAD9 }, { 0xFE10, 0xFE19 }, { 0xFE24, 0xFE2F } };
        for (int[] r : later) {
            if (cp >= r[0] && cp <= r[1]) {
                return true;
            }
        }
        return false;
    }
}
