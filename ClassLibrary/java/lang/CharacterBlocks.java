package java.lang;

/**
 * The Unicode 4.0 character blocks behind Character.UnicodeBlock: each block's first and
 * last code point, its canonical name and the name of its constant, in code point order.
 * Code points between blocks belong to none.
 */
final class CharacterBlocks {
    private CharacterBlocks() {
    }

    static final int[] FIRST = {
        0x0000, 0x0080, 0x0100, 0x0180, 0x0250, 0x02B0, 0x0300, 0x0370,
        0x0400, 0x0500, 0x0530, 0x0590, 0x0600, 0x0700, 0x0780, 0x0900,
        0x0980, 0x0A00, 0x0A80, 0x0B00, 0x0B80, 0x0C00, 0x0C80, 0x0D00,
        0x0D80, 0x0E00, 0x0E80, 0x0F00, 0x1000, 0x10A0, 0x1100, 0x1200,
        0x13A0, 0x1400, 0x1680, 0x16A0, 0x1700, 0x1720, 0x1740, 0x1760,
        0x1780, 0x1800, 0x1900, 0x1950, 0x19E0, 0x1D00, 0x1E00, 0x1F00,
        0x2000, 0x2070, 0x20A0, 0x20D0, 0x2100, 0x2150, 0x2190, 0x2200,
        0x2300, 0x2400, 0x2440, 0x2460, 0x2500, 0x2580, 0x25A0, 0x2600,
        0x2700, 0x27C0, 0x27F0, 0x2800, 0x2900, 0x2980, 0x2A00, 0x2B00,
        0x2E80, 0x2F00, 0x2FF0, 0x3000, 0x3040, 0x30A0, 0x3100, 0x3130,
        0x3190, 0x31A0, 0x31F0, 0x3200, 0x3300, 0x3400, 0x4DC0, 0x4E00,
        0xA000, 0xA490, 0xAC00, 0xD800, 0xDB80, 0xDC00, 0xE000, 0xF900,
        0xFB00, 0xFB50, 0xFE00, 0xFE20, 0xFE30, 0xFE50, 0xFE70, 0xFF00,
        0xFFF0, 0x10000, 0x10080, 0x10100, 0x10300, 0x10330, 0x10380, 0x10400,
        0x10450, 0x10480, 0x10800, 0x1D000, 0x1D100, 0x1D300, 0x1D400, 0x20000,
        0x2F800, 0xE0000, 0xE0100, 0xF0000, 0x100000,
    };

    static final int[] LAST = {
        0x007F, 0x00FF, 0x017F, 0x024F, 0x02AF, 0x02FF, 0x036F, 0x03FF,
        0x04FF, 0x052F, 0x058F, 0x05FF, 0x06FF, 0x074F, 0x07BF, 0x097F,
        0x09FF, 0x0A7F, 0x0AFF, 0x0B7F, 0x0BFF, 0x0C7F, 0x0CFF, 0x0D7F,
        0x0DFF, 0x0E7F, 0x0EFF, 0x0FFF, 0x109F, 0x10FF, 0x11FF, 0x137F,
        0x13FF, 0x167F, 0x169F, 0x16FF, 0x171F, 0x173F, 0x175F, 0x177F,
        0x17FF, 0x18AF, 0x194F, 0x197F, 0x19FF, 0x1D7F, 0x1EFF, 0x1FFF,
        0x206F, 0x209F, 0x20CF, 0x20FF, 0x214F, 0x218F, 0x21FF, 0x22FF,
        0x23FF, 0x243F, 0x245F, 0x24FF, 0x257F, 0x259F, 0x25FF, 0x26FF,
        0x27BF, 0x27EF, 0x27FF, 0x28FF, 0x297F, 0x29FF, 0x2AFF, 0x2BFF,
        0x2EFF, 0x2FDF, 0x2FFF, 0x303F, 0x309F, 0x30FF, 0x312F, 0x318F,
        0x319F, 0x31BF, 0x31FF, 0x32FF, 0x33FF, 0x4DBF, 0x4DFF, 0x9FFF,
        0xA48F, 0xA4CF, 0xD7AF, 0xDB7F, 0xDBFF, 0xDFFF, 0xF8FF, 0xFAFF,
        0xFB4F, 0xFDFF, 0xFE0F, 0xFE2F, 0xFE4F, 0xFE6F, 0xFEFF, 0xFFEF,
        0xFFFF, 0x1007F, 0x100FF, 0x1013F, 0x1032F, 0x1034F, 0x1039F, 0x1044F,
        0x1047F, 0x104AF, 0x1083F, 0x1D0FF, 0x1D1FF, 0x1D35F, 0x1D7FF, 0x2A6DF,
        0x2FA1F, 0xE007F, 0xE01EF, 0xFFFFF, 0x10FFFF,
    };

    static final String[] CANONICAL = {
        "Basic Latin",
        "Latin-1 Supplement",
        "Latin Extended-A",
        "Latin Extended-B",
        "IPA Extensions",
        "Spacing Modifier Letters",
        "Combining Diacritical Marks",
        "Greek and Coptic",
        "Cyrillic",
        "Cyrillic Supplementary",
        "Armenian",
        "Hebrew",
        "Arabic",
        "Syriac",
        "Thaana",
        "Devanagari",
        "Bengali",
        "Gurmukhi",
        "Gujarati",
        "Oriya",
        "Tamil",
        "Telugu",
        "Kannada",
        "Malayalam",
        "Sinhala",
        "Thai",
        "Lao",
        "Tibetan",
        "Myanmar",
        "Georgian",
        "Hangul Jamo",
        "Ethiopic",
        "Cherokee",
        "Unified Canadian Aboriginal Syllabics",
        "Ogham",
        "Runic",
        "Tagalog",
        "Hanunoo",
        "Buhid",
        "Tagbanwa",
        "Khmer",
        "Mongolian",
        "Limbu",
        "Tai Le",
        "Khmer Symbols",
        "Phonetic Extensions",
        "Latin Extended Additional",
        "Greek Extended",
        "General Punctuation",
        "Superscripts and Subscripts",
        "Currency Symbols",
        "Combining Diacritical Marks for Symbols",
        "Letterlike Symbols",
        "Number Forms",
        "Arrows",
        "Mathematical Operators",
        "Miscellaneous Technical",
        "Control Pictures",
        "Optical Character Recognition",
        "Enclosed Alphanumerics",
        "Box Drawing",
        "Block Elements",
        "Geometric Shapes",
        "Miscellaneous Symbols",
        "Dingbats",
        "Miscellaneous Mathematical Symbols-A",
        "Supplemental Arrows-A",
        "Braille Patterns",
        "Supplemental Arrows-B",
        "Miscellaneous Mathematical Symbols-B",
        "Supplemental Mathematical Operators",
        "Miscellaneous Symbols and Arrows",
        "CJK Radicals Supplement",
        "Kangxi Radicals",
        "Ideographic Description Characters",
        "CJK Symbols and Punctuation",
        "Hiragana",
        "Katakana",
        "Bopomofo",
        "Hangul Compatibility Jamo",
        "Kanbun",
        "Bopomofo Extended",
        "Katakana Phonetic Extensions",
        "Enclosed CJK Letters and Months",
        "CJK Compatibility",
        "CJK Unified Ideographs Extension A",
        "Yijing Hexagram Symbols",
        "CJK Unified Ideographs",
        "Yi Syllables",
        "Yi Radicals",
        "Hangul Syllables",
        "High Surrogates",
        "High Private Use Surrogates",
        "Low Surrogates",
        "Private Use Area",
        "CJK Compatibility Ideographs",
        "Alphabetic Presentation Forms",
        "Arabic Presentation Forms-A",
        "Variation Selectors",
        "Combining Half Marks",
        "CJK Compatibility Forms",
        "Small Form Variants",
        "Arabic Presentation Forms-B",
        "Halfwidth and Fullwidth Forms",
        "Specials",
        "Linear B Syllabary",
        "Linear B Ideograms",
        "Aegean Numbers",
        "Old Italic",
        "Gothic",
        "Ugaritic",
        "Deseret",
        "Shavian",
        "Osmanya",
        "Cypriot Syllabary",
        "Byzantine Musical Symbols",
        "Musical Symbols",
        "Tai Xuan Jing Symbols",
        "Mathematical Alphanumeric Symbols",
        "CJK Unified Ideographs Extension B",
        "CJK Compatibility Ideographs Supplement",
        "Tags",
        "Variation Selectors Supplement",
        "Supplementary Private Use Area-A",
        "Supplementary Private Use Area-B",
    };

    /** Earlier names of renamed blocks, which forName accepts too: pairs of name and index. */
    static final String[] FORMER = {"Greek", "GREEK", "Combining Marks for Symbols", "COMBINING_MARKS_FOR_SYMBOLS"};

    /** The index of the block holding codePoint, or -1. */
    static int indexOf(int codePoint) {
        int lo = 0;
        int hi = FIRST.length - 1;
        while (lo <= hi) {
            int mid = (lo + hi) >>> 1;
            if (codePoint < FIRST[mid]) {
                hi = mid - 1;
            } else if (codePoint > LAST[mid]) {
                lo = mid + 1;
            } else {
                return mid;
            }
        }
        return -1;
    }

    /**
     * The index of the block a name stands for, or -1: the canonical name, the canonical
     * name without spaces, or the constant's name, in any case; former names too.
     */
    static int forName(String name, String[] constants) {
        for (int i = 0; i < CANONICAL.length; i++) {
            String canonical = CANONICAL[i];
            if (name.equalsIgnoreCase(canonical) || name.equalsIgnoreCase(constants[i])
                    || name.equalsIgnoreCase(canonical.replace(" ", ""))) {
                return i;
            }
        }
        for (int i = 0; i < FORMER.length; i += 2) {
            String former = FORMER[i];
            if (name.equalsIgnoreCase(former) || name.equalsIgnoreCase(former.replace(" ", ""))) {
                for (int j = 0; j < constants.length; j++) {
                    if (constants[j].equals(FORMER[i + 1])) {
                        return j;
                    }
                }
            }
        }
        return -1;
    }
}
