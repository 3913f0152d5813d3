#!/usr/bin/env python3
"""Writes Src/Native/Text/ooCharacterTables.cpp, the read-only character data behind the
java.lang.Character natives, for the UTF-16 code units U+0000 to U+FFFF.

The character set is the one of Unicode 4.0: a code unit counts as defined only when it was
assigned in that version. Which code points those are is read from an inversion list of the
4.0 assignments (the host's Perl installation carries one, lib/unicore/lib/In/4_0.pl); the
properties of each defined code unit (category, directionality, mirroring, numeric value)
come from Python's unicodedata module, and the simple case mappings from the host's case
mapping lists (lib/unicore/To/Uc.pl, Lc.pl, Tc.pl) of the same Perl installation. Mappings
whose source or target was not assigned in 4.0 are dropped.

The case tables are checked before anything is written: the lookup the natives do over them
is replayed here for every code unit and must reproduce the simple case mappings exactly.

Usage: gen_character_tables.py [unicore directory] > ooCharacterTables.cpp
"""
import sys
import unicodedata

UNICORE = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/perl/5.36.0/unicore"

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
# Categories that changed after 4.0 for code points already assigned then.
CATEGORY_IN_4_0 = {0x00AA: "Ll", 0x00BA: "Ll"}
CATEGORY_IN_4_0.update({c: "Nd" for c in range(0x1369, 0x1372)})  # Ethiopic digits
# The surrogate and private-use blocks, one entry each in the 4.0 data file, stay apart.
SPLIT_AT = [0xD800, 0xDB80, 0xDC00, 0xE000]


def heredoc(path):
    text = open(path, encoding="utf-8").read()
    return text.split("return <<'END';\n", 1)[1].split("\nEND", 1)[0]


def assigned_4_0():
    words = heredoc(UNICORE + "/lib/In/4_0.pl").split()
    bounds = [int(w) for w in words[1:]]
    result = set()
    for i in range(0, len(bounds), 2):
        stop = bounds[i + 1] if i + 1 < len(bounds) else 0x110000
        result.update(range(bounds[i], min(stop, 0x10000)))
    # The list counts the noncharacters as assigned; the character data never defined them.
    return {c for c in result if unicodedata.category(chr(c)) != "Cn"}


def simple_mapping(name, defined):
    mapping = {}
    for line in heredoc(UNICORE + "/To/" + name).splitlines():
        fields = line.split("\t")
        first = int(fields[0], 16)
        last = int(fields[1], 16) if fields[1] else first
        target = int(fields[2], 16)
        for c in range(first, last + 1):
            t = target + (c - first)
            if c < 0x10000 and c in defined and t in defined:
                mapping[c] = t
    return mapping


DEFINED = assigned_4_0()
UPPER = simple_mapping("Uc.pl", DEFINED)
LOWER = simple_mapping("Lc.pl", DEFINED)
TITLE = simple_mapping("Tc.pl", DEFINED)


def category(c):
    if c not in DEFINED:
        return "Cn"
    return CATEGORY_IN_4_0.get(c) or unicodedata.category(chr(c))


CAT = [category(c) for c in range(0x10000)]


def ranges(members):
    out = []
    for c in sorted(members):
        if out and out[-1][1] == c - 1 and c not in SPLIT_AT:
            out[-1][1] = c
        else:
            out.append([c, c])
    return out


def with_category(*names, low=0):
    return [c for c in range(low, 0x10000) if CAT[c] in names]


UPPERCASE = set(with_category("Lu"))
LOWERCASE = set(with_category("Ll"))
TITLECASE = set(with_category("Lt"))
LETTERS = UPPERCASE | LOWERCASE | TITLECASE
# Code units outside the cased letters that still have case mappings (small and capital
# roman numerals, circled letters). U+0345 maps up to U+0399 but must not be found when
# U+0399 is mapped down, so the natives treat it on its own.
CASED_OTHER_LOWER = {c for c in UPPER if c not in LETTERS and c != 0x345}
CASED_OTHER_UPPER = {c for c in LOWER if c not in LETTERS}
CASE_ELIGIBLE = LOWERCASE | CASED_OTHER_LOWER | CASED_OTHER_UPPER


def case_deltas():
    """(first, last, delta) triples: every case-eligible code unit inside a triple's range
    maps up by that delta, so a range may span code units that map elsewhere or not at
    all only when they are not eligible."""
    triples = []
    for c in sorted(c for c in UPPER if c not in TITLECASE):
        delta = UPPER[c] - c
        if triples and triples[-1][2] == delta:
            first, last, _ = triples[-1]
            between = range(last + 1, c)
            if all(b not in CASE_ELIGIBLE or UPPER.get(b, b) - b == delta for b in between):
                triples[-1][1] = c
                continue
        triples.append([c, c, delta])
    return triples


DELTAS = case_deltas()
TITLE_PAIRS = sorted((c, TITLE[c]) for c in LOWERCASE if c in TITLE and TITLE[c] != UPPER.get(c, c))
LOWER_PAIRS = sorted((c, LOWER[c]) for c in TITLECASE if c in LOWER)


def in_eligible(c):
    return c in LOWERCASE or c in CASED_OTHER_LOWER or c in CASED_OTHER_UPPER


def to_upper(c):
    if c <= 0xFE:
        if 0x61 <= c <= 0x7A or 0xE0 <= c <= 0xF6 or 0xF8 <= c <= 0xFE:
            return c - 32
        return 0x39C if c == 0xB5 else c
    if c == 0xFF:
        return 0x178
    if c == 0x345:
        return 0x399
    if c in TITLECASE:
        c = to_lower(c)
    if in_eligible(c):
        for first, last, delta in DELTAS:
            if first <= c <= last:
                return c + delta
    return c


FIXED_LOWER = {0x3F4: 0x3B8, 0x212A: 0x6B, 0x212B: 0xE5, 0x2126: 0x3C9, 0x39C: 0x3BC,
               0x3A3: 0x3C3, 0x130: 0x69}


def to_lower(c):
    if c <= 0xFE:
        if 0x41 <= c <= 0x5A or 0xC0 <= c <= 0xD6 or 0xD8 <= c <= 0xDE:
            return c + 32
        return c
    if c in FIXED_LOWER:
        return FIXED_LOWER[c]
    if c in TITLECASE:
        return dict(LOWER_PAIRS).get(c, c)
    if c in UPPERCASE or c in CASED_OTHER_LOWER or c in CASED_OTHER_UPPER:
        for first, last, delta in DELTAS:
            x = c - delta
            if first <= x <= last and in_eligible(x):
                return x
    return c


def check_case_tables():
    wrong = [c for c in range(0x10000) if to_upper(c) != UPPER.get(c, c)]
    wrong += [c for c in range(0x10000) if to_lower(c) != LOWER.get(c, c)]
    if wrong:
        sys.exit("case tables do not reproduce the mappings at " +
                 ", ".join("U+%04X" % c for c in wrong[:20]))


def numeric_value(c):
    """Java's getNumericValue for a code unit outside the digit ranges: -2 for a value that
    is not a whole non-negative number, None for none. Values of CJK ideographs come from
    the Unihan data, which the 4.0 character data did not use."""
    if CAT[c] in ("Lo",) or c not in DEFINED:
        return None
    value = unicodedata.numeric(chr(c), None)
    if value is None:
        return None
    return int(value) if value >= 0 and value == int(value) else -2


def digit_ranges():
    out = ranges(with_category("Nd"))
    return [(a, b, unicodedata.digit(chr(a))) for a, b in out]


def emit_ranges(name, rs, comment):
    lines = ["// %s (%d ranges)." % (comment, len(rs)),
             "const ooCharRange %s[] = {" % name]
    body = ["{0x%04X, 0x%04X}," % (a, b) for a, b in rs] + ["{0, 0},"]
    for i in range(0, len(body), 6):
        lines.append("    " + " ".join(body[i:i + 6]))
    lines.append("};")
    return "\n".join(lines)


def main():
    check_case_tables()
    out = []
    w = out.append
    w("// Character data of Unicode 4.0 for the code units U+0000 to U+FFFF.")
    w("// Generated by Tools/gen_character_tables.py; do not edit.")
    w('#include "Native/Text/ooCharacterTables.h"')
    w("")
    w("namespace ooCharacterData {")
    w("")
    w("const uint8_t kLatin1Type[256] = {")
    for i in range(0, 256, 16):
        w("    " + " ".join("%d," % CATEGORIES[CAT[c]] for c in range(i, i + 16)))
    w("};")
    w("")
    space = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x1C, 0x1D, 0x1E, 0x1F, 0x20}
    w("const uint8_t kLatin1Whitespace[256] = {")
    for i in range(0, 256, 16):
        w("    " + " ".join("%d," % (1 if c in space else 0) for c in range(i, i + 16)))
    w("};")
    w("")
    w(emit_ranges("kUpperCase", ranges(UPPERCASE), "Uppercase letters"))
    w(emit_ranges("kLowerCase", ranges(LOWERCASE), "Lowercase letters"))
    w(emit_ranges("kTitleCase", ranges(TITLECASE), "Titlecase letters"))
    w(emit_ranges("kModifierLetters", ranges(with_category("Lm")), "Modifier letters"))
    w(emit_ranges("kOtherLetters", ranges(with_category("Lo")), "Other letters"))
    w(emit_ranges("kCasedOtherLower", ranges(CASED_OTHER_LOWER),
                  "Code units outside the letters with an uppercase mapping"))
    w(emit_ranges("kCasedOtherUpper", ranges(CASED_OTHER_UPPER),
                  "Code units outside the letters with a lowercase mapping"))
    digits = digit_ranges()
    w(emit_ranges("kDigits", [(a, b) for a, b, _ in digits], "Decimal digits"))
    w("const uint8_t kDigitValues[] = {" + ", ".join(str(v) for _, _, v in digits) + "};")
    w("")
    ignorable = set(range(0, 9)) | set(range(0x0E, 0x1C)) | set(range(0x7F, 0xA0))
    ignorable |= set(with_category("Cf"))
    w(emit_ranges("kIdentifierIgnorable", ranges(ignorable), "Identifier-ignorable code units"))
    w(emit_ranges("kDefined", ranges(DEFINED), "Defined code units"))
    mirrored = [c for c in DEFINED if unicodedata.mirrored(chr(c))]
    w(emit_ranges("kMirrored", ranges(mirrored), "Mirrored code units"))
    w("")
    cats = sorted({CAT[c] for c in range(0x100, 0x10000)} - {"Cn"}, key=lambda n: CATEGORIES[n])
    for n in cats:
        w(emit_ranges("kCategory" + n, ranges(with_category(n, low=0x100)),
                      "Category %s above U+00FF" % n))
    w("const ooCharCategoryList kCategoryLists[] = {")
    for n in cats:
        w("    {%d, kCategory%s}," % (CATEGORIES[n], n))
    w("    {0, nullptr},")
    w("};")
    w("")
    dirs = {}
    for c in DEFINED:
        d = unicodedata.bidirectional(chr(c))
        dirs.setdefault(d, []).append(c)
    unknown = set(dirs) - set(DIRECTIONS)
    if unknown:
        sys.exit("directionality classes unknown to 4.0: %s" % sorted(unknown))
    order = list(range(14)) + [14, 16, 18, 15, 17]
    names = {v: k for k, v in DIRECTIONS.items()}
    for v in order:
        w(emit_ranges("kDirection" + names[v], ranges(dirs.get(names[v], [])),
                      "Directionality %s" % names[v]))
    w("const ooCharCategoryList kDirectionLists[] = {")
    for v in order:
        w("    {%d, kDirection%s}," % (v, names[v]))
    w("    {0, nullptr},")
    w("};")
    w("")
    in_digits = set()
    for a, b, _ in digits:
        in_digits.update(range(a, b + 1))
    w("const ooCharValue kNumericValues[] = {")
    for c in range(1, 0x10000):
        if c in in_digits or c in (0xB2, 0xB3, 0xB9) or c in LETTERS:
            continue
        v = numeric_value(c)
        if v is not None:
            w("    {0x%04X, %d}," % (c, v))
    w("    {0, 0},")
    w("};")
    w("")
    w("const ooCaseDelta kCaseDeltas[] = {")
    for first, last, delta in DELTAS:
        w("    {0x%04X, 0x%04X, %d}," % (first, last, delta))
    w("    {0, 0, 0},")
    w("};")
    w("")
    w("const ooCharPair kTitleCasePairs[] = {")
    for a, b in TITLE_PAIRS:
        w("    {0x%04X, 0x%04X}," % (a, b))
    w("    {0, 0},")
    w("};")
    w("const ooCharPair kLowerCasePairs[] = {")
    for a, b in LOWER_PAIRS:
        w("    {0x%04X, 0x%04X}," % (a, b))
    w("    {0, 0},")
    w("};")
    w("")
    w("}  // namespace ooCharacterData")
    print("\n".join(out))


main()
