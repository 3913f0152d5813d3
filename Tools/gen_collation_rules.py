#!/usr/bin/env python3
"""Writes ClassLibrary/java/text/CollationRules.java, the rules of the collator that
Collator.getInstance gives for the root and English locales, in RuleBasedCollator syntax.

The order is the platform's for these locales, as its collator sorts text:
- ignorable characters first: control characters are ignored altogether; spaces, the
  combining marks and the hyphens differ only at the secondary strength, in the order of
  IGNORABLE_SECONDARIES;
- then the punctuation, symbols, digits and letters of Latin-1 (and a few currency signs) in
  the order of PRIMARIES, each group a base character and its case variants at the tertiary
  strength;
- ligature-like letters sort as their letters (ae, oe, ss, th) with a tertiary difference.
Precomposed letters need no rules of their own: RuleBasedCollator sorts a character the
rules do not mention as its canonical decomposition where the rules mention that, so an
accented letter sorts as its base letter followed by its combining marks. Everything else
sorts after all of these, by code point.

Usage: gen_collation_rules.py > CollationRules.java
"""
import sys

# Ignored altogether (the rules' leading '=' relations).
IGNORED = (list(range(0x00, 0x09)) + list(range(0x0E, 0x20)) + list(range(0x7F, 0xA0))
           + list(range(0x200B, 0x2010)))

# Ignorable at the primary strength, each a secondary step after the one before; a pair
# (c, "t") is a tertiary step after the one before instead.
IGNORABLE_SECONDARIES = (
    [0x20, 0xA0, 0x2002, 0x2003] + list(range(0x2004, 0x200B)) + [0x3000, 0xFEFF, 0x0D, 0x09, 0x0A, 0x0C, 0x0B]
    + [0x0301, 0x0300, 0x0306, 0x0302, 0x030C, 0x030A, 0x030D, 0x0308, 0x030B, 0x0303, 0x0307, 0x0304,
       0x0337, 0x0327, 0x0328, 0x0323, 0x0332, 0x0305, 0x0309, 0x030E, 0x030F, 0x0310, 0x0311, 0x0312,
       0x0313, 0x0314, 0x0315, 0x0316, 0x0317, 0x0318, 0x0319, 0x031A, 0x031B, 0x031C, 0x031D, 0x031E,
       0x031F, 0x0320, 0x0321, 0x0322, 0x0324, 0x0325, 0x0326, 0x0329, 0x032A, 0x032B, 0x032C, 0x032D,
       0x032E, 0x032F, 0x0330, 0x0331, 0x0333, 0x0334, 0x0335, 0x0336, 0x0338, 0x0339, 0x033A, 0x033B,
       0x033C, 0x033D, 0x033E, 0x033F, 0x0342, 0x0344, 0x0345, 0x0360, 0x0361, 0x0483, 0x0484, 0x0485,
       0x0486]
    + list(range(0x20D0, 0x20E2)) + [(0x2D, "t"), 0xAD] + list(range(0x2010, 0x2016)) + [0x2212])

# Primary steps; a string holds a base character and its tertiary variants.
PRIMARIES = (
    ["_", "\u00af", ",", ";", ":", "!", "\u00a1", "?", "\u00bf", "/", ".", "\u00b4", "`", "^", "\u00a8",
     "~", "\u00b7", "\u00b8", "'", '"', "\u00ab", "\u00bb", "(", ")", "[", "]", "{", "}", "\u00a7",
     "\u00b6", "\u00a9", "\u00ae", "@", "\u00a4", "\u0e3f", "\u00a2", "\u20a1", "\u20a2", "$", "\u20ab",
     "\u20ac", "\u20a3", "\u20a4", "\u20a5", "\u20a6", "\u20a7", "\u00a3", "\u20a8", "\u20aa", "\u20a9",
     "\u00a5", "*", "\\", "&", "#", "%", "+", "\u00b1", "\u00f7", "\u00d7", "<", "=", ">", "\u00ac",
     "|", "\u00a6", "\u00b0", "\u00b5"]
    + [str(d) for d in range(10)] + ["\u00bc", "\u00bd", "\u00be"]
    + ["aA", "bB", "cC", "dD", "\u00f0\u00d0"]
    + [c + c.upper() for c in "efghijklmnopqrstuvwxyz"])

# Letters that sort as two letters, a tertiary step after the first: (reset text, letters).
LIGATURES = [("AE", "\u00e6\u00c6"), ("OE", "\u0153\u0152"), ("SS", "\u00df"), ("TH", "\u00fe\u00de")]

SYNTAX = set(range(0x09, 0x0E)) | {0x20} | set(range(0x21, 0x30)) | set(range(0x3A, 0x41)) \
    | set(range(0x5B, 0x61)) | set(range(0x7B, 0x7F))


def text(s):
    """Rule text for the characters: syntax characters quoted, a quote doubled."""
    out = []
    for c in s:
        if c == "'":
            out.append("''")
        elif ord(c) in SYNTAX:
            out.append("'" + c + "'")
        else:
            out.append(c)
    return "".join(out)


def rules():
    parts = ["=" + text(chr(c)) for c in IGNORED]
    for entry in IGNORABLE_SECONDARIES:
        if isinstance(entry, tuple):
            parts.append("," + text(chr(entry[0])))
        else:
            parts.append(";" + text(chr(entry)))
    for group in PRIMARIES:
        parts.append("<" + text(group[0]))
        parts.extend("," + text(c) for c in group[1:])
    for reset, letters in LIGATURES:
        parts.append("&" + text(reset))
        parts.extend("," + text(c) for c in letters)
    return "".join(parts)


def java_string_lines(s, width=88):
    lines, line = [], ""
    for c in s:
        if c in '"\\':
            piece = "\\" + c
        elif ord(c) < 0x20:
            # Unicode escapes of line breaks would end the literal: octal escapes instead.
            piece = "\\%03o" % ord(c)
        elif ord(c) < 0x7F:
            piece = c
        else:
            piece = "\\u%04x" % ord(c)
        if len(line) + len(piece) > width:
            lines.append(line)
            line = ""
        line += piece
    lines.append(line)
    return lines


def main():
    lines = java_string_lines(rules())
    w = sys.stdout.write
    w("package java.text;\n\n")
    w("/**\n * The rules of the collator for the root and English locales.\n"
      " * Generated by Tools/gen_collation_rules.py; do not edit.\n */\n")
    w("final class CollationRules {\n")
    w("    static final String DEFAULT = \"\"\n")
    for line in lines:
        w("        + \"%s\"\n" % line)
    w("        ;\n\n    private CollationRules() {\n    }\n}\n")


if __name__ == "__main__":
    main()
