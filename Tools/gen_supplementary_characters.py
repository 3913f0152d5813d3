#!/usr/bin/env python3
"""Writes the character data of java.lang.Character beyond the 16-bit range and its
Unicode blocks, at the Unicode 4.0 level of the rest of the character data.

    gen_supplementary_characters.py [unicore directory]

Writes ClassLibrary/java/lang/CharacterSupplementary.java: the code points U+10000 to
U+10FFFF in runs of equal properties (general category, directionality, mirroring, case
offset, and a numeric value that is absent or steps by a fixed amount along the run).
A code point counts as defined only when Unicode 4.0 assigned it (the host Perl's
lib/unicore/lib/In/4_0.pl inversion list); its properties come from Python's
unicodedata and the simple case mappings from the same Perl installation.

Rewrites the part of ClassLibrary/java/lang/Character.java between the lines
"// Generated blocks: begin" and "// Generated blocks: end": the UnicodeBlock constants of
the Java 6 API with their ranges from the Perl installation's Blocks.txt, for the blocks
that Unicode 4.0 had.
"""
import os
import sys
import unicodedata

UNICORE = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/perl/5.36.0/unicore"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ClassLibrary", "java", "lang")

CATEGORIES = {
    "Cn": 0, "Lu": 1, "Ll": 2, "Lt": 3, "Lm": 4, "Lo": 5, "Mn": 6, "Me": 7, "Mc": 8,
    "Nd": 9, "Nl": 10, "No": 11, "Zs": 12, "Zl": 13, "Zp": 14, "Cc": 15, "Cf": 16,
    "Co": 18, "Cs": 19, "Pd": 20, "Ps": 21, "Pe": 22, "Pc": 23, "Po": 24, "Sm": 25,
    "Sc": 26, "Sk": 27, "So": 28, "Pi": 29, "Pf": 30,
}
DIRECTIONS = {
    "L": 0, "R": 1, "AL": 2, "EN": 3, "ES": 4, "ET": 5, "AN": 6, "CS": 7, "NSM": 8,
    "BN": 9, "B": 10, "S": 11, "WS": 12, "ON": 13, "LRE": 14, "LRO": 15, "RLE": 16,
    "RLO": 17, "PDF": 18,
}

# The UnicodeBlock constants of the Java 6 API, in the order it declares them, each with
# the Unicode 4.0 block name where the constant is not that name in capitals.
JAVA6_BLOCKS = """
BASIC_LATIN LATIN_1_SUPPLEMENT LATIN_EXTENDED_A LATIN_EXTENDED_B IPA_EXTENSIONS
SPACING_MODIFIER_LETTERS COMBINING_DIACRITICAL_MARKS GREEK=Greek_and_Coptic CYRILLIC ARMENIAN
HEBREW ARABIC DEVANAGARI BENGALI GURMUKHI GUJARATI ORIYA TAMIL TELUGU KANNADA MALAYALAM THAI
LAO TIBETAN GEORGIAN HANGUL_JAMO LATIN_EXTENDED_ADDITIONAL GREEK_EXTENDED GENERAL_PUNCTUATION
SUPERSCRIPTS_AND_SUBSCRIPTS CURRENCY_SYMBOLS
COMBINING_MARKS_FOR_SYMBOLS=Combining_Diacritical_Marks_for_Symbols LETTERLIKE_SYMBOLS
NUMBER_FORMS ARROWS MATHEMATICAL_OPERATORS MISCELLANEOUS_TECHNICAL CONTROL_PICTURES
OPTICAL_CHARACTER_RECOGNITION ENCLOSED_ALPHANUMERICS BOX_DRAWING BLOCK_ELEMENTS
GEOMETRIC_SHAPES MISCELLANEOUS_SYMBOLS DINGBATS CJK_SYMBOLS_AND_PUNCTUATION HIRAGANA KATAKANA
BOPOMOFO HANGUL_COMPATIBILITY_JAMO KANBUN ENCLOSED_CJK_LETTERS_AND_MONTHS CJK_COMPATIBILITY
CJK_UNIFIED_IDEOGRAPHS HANGUL_SYLLABLES PRIVATE_USE_AREA CJK_COMPATIBILITY_IDEOGRAPHS
ALPHABETIC_PRESENTATION_FORMS ARABIC_PRESENTATION_FORMS_A COMBINING_HALF_MARKS
CJK_COMPATIBILITY_FORMS SMALL_FORM_VARIANTS ARABIC_PRESENTATION_FORMS_B
HALFWIDTH_AND_FULLWIDTH_FORMS SPECIALS SYRIAC THAANA SINHALA MYANMAR ETHIOPIC
CHEROKEE UNIFIED_CANADIAN_ABORIGINAL_SYLLABICS OGHAM RUNIC KHMER MONGOLIAN BRAILLE_PATTERNS
CJK_RADICALS_SUPPLEMENT KANGXI_RADICALS IDEOGRAPHIC_DESCRIPTION_CHARACTERS BOPOMOFO_EXTENDED
CJK_UNIFIED_IDEOGRAPHS_EXTENSION_A YI_SYLLABLES YI_RADICALS
CYRILLIC_SUPPLEMENTARY=Cyrillic_Supplementary TAGALOG HANUNOO BUHID TAGBANWA LIMBU TAI_LE
KHMER_SYMBOLS PHONETIC_EXTENSIONS MISCELLANEOUS_MATHEMATICAL_SYMBOLS_A SUPPLEMENTAL_ARROWS_A
SUPPLEMENTAL_ARROWS_B MISCELLANEOUS_MATHEMATICAL_SYMBOLS_B SUPPLEMENTAL_MATHEMATICAL_OPERATORS
MISCELLANEOUS_SYMBOLS_AND_ARROWS KATAKANA_PHONETIC_EXTENSIONS YIJING_HEXAGRAM_SYMBOLS
VARIATION_SELECTORS LINEAR_B_SYLLABARY LINEAR_B_IDEOGRAMS AEGEAN_NUMBERS OLD_ITALIC GOTHIC
UGARITIC DESERET SHAVIAN OSMANYA CYPRIOT_SYLLABARY BYZANTINE_MUSICAL_SYMBOLS MUSICAL_SYMBOLS
TAI_XUAN_JING_SYMBOLS MATHEMATICAL_ALPHANUMERIC_SYMBOLS CJK_UNIFIED_IDEOGRAPHS_EXTENSION_B
CJK_COMPATIBILITY_IDEOGRAPHS_SUPPLEMENT TAGS VARIATION_SELECTORS_SUPPLEMENT
SUPPLEMENTARY_PRIVATE_USE_AREA_A SUPPLEMENTARY_PRIVATE_USE_AREA_B HIGH_SURROGATES
HIGH_PRIVATE_USE_SURROGATES LOW_SURROGATES
""".split()
# Names the Unicode block list has changed since 4.0: the current name, and the 4.0 one.
RENAMED = {"Cyrillic Supplement": "Cyrillic Supplementary"}


def heredoc(path):
    text = open(path, encoding="utf-8").read()
    return text.split("return <<'END';\n", 1)[1].split("\nEND", 1)[0]


def assigned_4_0():
    bounds = [int(w) for w in heredoc(UNICORE + "/lib/In/4_0.pl").split()[1:]]
    result = set()
    for i in range(0, len(bounds), 2):
        stop = bounds[i + 1] if i + 1 < len(bounds) else 0x110000
        result.update(range(max(bounds[i], 0x10000), stop))
    return {c for c in result if unicodedata.category(chr(c)) != "Cn"}


def simple_mapping(name, defined):
    mapping = {}
    for line in heredoc(UNICORE + "/To/" + name).splitlines():
        fields = line.split("\t")
        first = int(fields[0], 16)
        last = int(fields[1], 16) if fields[1] else first
        for c in range(first, last + 1):
            t = int(fields[2], 16) + (c - first)
            if c in defined and t in defined:
                mapping[c] = t
    return mapping


def numeric(c):
    value = unicodedata.numeric(chr(c), None)
    if value is None:
        return None
    return int(value) if value >= 0 and value == int(value) else -2


def properties(c, defined, upper, lower, title):
    if c not in defined:
        return ("Cn", None, False, 0, 0, 0, None)
    ch = chr(c)
    return (unicodedata.category(ch), unicodedata.bidirectional(ch) or "L", bool(unicodedata.mirrored(ch)),
            upper.get(c, c) - c, lower.get(c, c) - c, title.get(c, c) - c, numeric(c))


def runs(defined):
    """[start, properties, numeric step] runs over U+10000..U+10FFFF."""
    upper = simple_mapping("Uc.pl", defined)
    lower = simple_mapping("Lc.pl", defined)
    title = simple_mapping("Tc.pl", defined)
    out = []
    for c in range(0x10000, 0x110000):
        p = properties(c, defined, upper, lower, title)
        if out:
            start, q, step = out[-1]
            if p[:6] == q[:6]:
                value, first, n = p[6], q[6], c - start
                if value is None and first is None:
                    continue
                if value is not None and first is not None:
                    if step is None and n == 1:
                        out[-1][2] = value - first
                        continue
                    if step is not None and value == first + step * n:
                        continue
        out.append([c, p, None])
    return out


def java_array(kind, name, values, per_line=8):
    lines = ["    static final %s[] %s = {" % (kind, name)]
    for i in range(0, len(values), per_line):
        lines.append("        " + ", ".join(values[i:i + per_line]) + ",")
    lines.append("    };")
    return lines


def write_supplementary(defined):
    rs = runs(defined)
    starts = ["0x%X" % r[0] for r in rs]
    kinds = [str(CATEGORIES[r[1][0]]) for r in rs]
    dirs = [str(DIRECTIONS[r[1][1]] if r[1][1] else -1) for r in rs]
    mirrored = ["true" if r[1][2] else "false" for r in rs]
    upper = [str(r[1][3]) for r in rs]
    lower = [str(r[1][4]) for r in rs]
    title = [str(r[1][5]) for r in rs]
    values = [str(-1 if r[1][6] is None else r[1][6]) for r in rs]
    steps = [str(r[2] or 0) for r in rs]
    out = ["// Generated by Tools/gen_supplementary_characters.py; do not edit.",
           "package java.lang;",
           "",
           "/**",
           " * The character data of the code points U+10000 to U+10FFFF at the Unicode 4.0 level:",
           " * runs of code points with equal properties, each starting at START[i] and reaching to",
           " * the next run's start. A run's numeric value is VALUE[i] at its start and grows by",
           " * STEP[i] per code point (-1: none; -2: not a whole non-negative number). Code points",
           " * that Unicode 4.0 did not assign have the type UNASSIGNED and no directionality.",
           " */",
           "final class CharacterSupplementary {",
           "    private CharacterSupplementary() {",
           "    }",
           ""]
    out += java_array("int", "START", starts)
    out += java_array("byte", "TYPE", kinds, 16)
    out += java_array("byte", "DIRECTION", dirs, 16)
    out += java_array("boolean", "MIRRORED", mirrored, 8)
    out += java_array("int", "UPPER", upper, 16)
    out += java_array("int", "LOWER", lower, 16)
    out += java_array("int", "TITLE", title, 16)
    out += java_array("int", "VALUE", values, 16)
    out += java_array("int", "STEP", steps, 16)
    out += ["",
            "    /** The run that holds the code point, which must lie in U+10000..U+10FFFF. */",
            "    static int run(int codePoint) {",
            "        int low = 0;",
            "        int high = START.length - 1;",
            "        while (low < high) {",
            "            int middle = (low + high + 1) >>> 1;",
            "            if (START[middle] <= codePoint) {",
            "                low = middle;",
            "            } else {",
            "                high = middle - 1;",
            "            }",
            "        }",
            "        return low;",
            "    }",
            "}",
            ""]
    with open(os.path.join(ROOT, "CharacterSupplementary.java"), "w") as f:
        f.write("\n".join(out))
    return len(rs)


def blocks(defined_bmp_and_more):
    table = {}
    for line in open(UNICORE + "/Blocks.txt", encoding="utf-8"):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        span, name = [x.strip() for x in line.split(";")]
        first, last = [int(x, 16) for x in span.split("..")]
        table[RENAMED.get(name, name)] = (first, last)
    rows = []
    for entry in JAVA6_BLOCKS:
        constant, _, canonical = entry.partition("=")
        canonical = canonical.replace("_", " ") if canonical else None
        if canonical is None:
            canonical = next(n for n in table if n.upper().replace(" ", "_").replace("-", "_") == constant)
        first, last = table[canonical]
        rows.append((first, last, constant, canonical))
    return sorted(rows)


def write_blocks(rows):
    path = os.path.join(ROOT, "Character.java")
    text = open(path, encoding="utf-8").read()
    begin, end = "        // Generated blocks: begin\n", "        // Generated blocks: end\n"
    head, rest = text.split(begin, 1)
    _, tail = rest.split(end, 1)
    lines = []
    for first, last, constant, canonical in sorted(rows, key=lambda r: JAVA6_BLOCKS.index(
            r[2] if r[2] in JAVA6_BLOCKS else next(e for e in JAVA6_BLOCKS if e.startswith(r[2] + "=")))):
        lines.append('        public static final UnicodeBlock %s = new UnicodeBlock("%s", "%s", 0x%04X, 0x%04X);'
                     % (constant, constant, canonical, first, last))
    lines.append("")
    lines.append("        /** The blocks in the order of their ranges. */")
    lines.append("        private static final UnicodeBlock[] BLOCKS = {")
    names = [r[2] for r in rows]
    for i in range(0, len(names), 3):
        lines.append("            " + ", ".join(names[i:i + 3]) + ",")
    lines.append("        };")
    with open(path, "w", encoding="utf-8") as f:
        f.write(head + begin + "\n".join(lines) + "\n" + end + tail)


def main():
    defined = assigned_4_0()
    count = write_supplementary(defined)
    rows = blocks(defined)
    write_blocks(rows)
    print("%d runs, %d blocks" % (count, len(rows)))


if __name__ == "__main__":
    main()
