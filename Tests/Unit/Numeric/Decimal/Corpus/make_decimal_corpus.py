#!/usr/bin/env python3
"""Writes decimal_corpus.txt.gz: decimal strings and the double Python's float() makes
of each (correctly rounded), one "<16 hex digits> <text>" line per string.

The corpus is committed; the unit tests only read it. Run again to regenerate (the
random choices are seeded, so the output is the same every time).
"""
import gzip
import os
import random
import struct
from decimal import Decimal, getcontext

getcontext().prec = 2000
rng = random.Random(20261217)


def bits(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def from_bits(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def random_double():
    """Any finite positive double, exponents spread evenly."""
    while True:
        b = rng.getrandbits(63)
        if (b >> 52) != 0x7FF:
            return from_bits(b)


def midpoint(b):
    """The exact decimal value halfway between double b and the next one up."""
    lo = Decimal(from_bits(b))
    hi = Decimal(from_bits(b + 1))
    return (lo + hi) / 2


def plain(d):
    """A Decimal written out without exponent."""
    return format(d, "f")


def scientific(d):
    s = format(d.normalize(), "e")
    return s


def strings():
    out = []
    # Shortest round-trip forms and fixed-digit forms of random doubles.
    for _ in range(30000):
        x = random_double()
        out.append(repr(x))
        out.append("%.*e" % (rng.randint(0, 25), x))
    # Random digit strings with exponents over the whole range and beyond.
    for _ in range(25000):
        digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 40)))
        e = rng.randint(-360, 320)
        point = rng.randint(0, len(digits))
        text = digits[:point] + "." + digits[point:] if point < len(digits) else digits
        out.append("%se%d" % (text, e))
    # Exact halfway cases, and a hair above and below them.
    for _ in range(5000):
        r = rng.random()
        if r < 0.04:
            b = rng.getrandbits(52)  # subnormal (long: up to 767 digits)
        elif r < 0.16:
            b = rng.getrandbits(62) % 0x7FEFFFFFFFFFFFFF  # anywhere (mostly long)
        else:
            b = (rng.randint(1000, 1075) << 52) | rng.getrandbits(52)  # near 1
        m = midpoint(b)
        s = scientific(m)
        out.append(s)
        mantissa, exponent = s.split("e")
        if "." not in mantissa:
            mantissa += "."
        out.append(mantissa + "0000001e" + exponent)
        low = m - Decimal(10) ** (m.adjusted() - 60)
        out.append(scientific(low))
    # Subnormals and the edges of the range.
    for _ in range(8000):
        x = from_bits(rng.getrandbits(52) | 1)
        out.append(repr(x))
        out.append("%.*e" % (rng.randint(0, 20), x))
    edges = [
        "1e23", "8.589973e9", "2.2250738585072011e-308", "2.2250738585072012e-308",
        "4.9e-324", "2.4703282292062327e-324", "2.4703282292062328e-324",
        "1.7976931348623157e308", "1.7976931348623158e308", "1.7976931348623159e308",
        "9007199254740993", "9007199254740992.5", "1e-400", "1e400", "0.1", "1e22", "1e-22",
        "123456789012345678901234567890", "5e-324", "3e-324", "2e-324", "1e-324",
        "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497791.999",
        "17976931348623158079372897140530341507993413271003782693617377898044496829276475094664901797758720709633028641669288791094655554785194040263065748867150582068190890200070838367627385484581771153176447573027006985557136695962284291481986083493647529271907416844436551070434271155969950809304288017790417449779e-1",
    ]
    for e in range(-330, 310, 1):
        edges.append("1e%d" % e)
        edges.append("5e%d" % e)
    out.extend(edges)
    # Syntax variants of ordinary values.
    for _ in range(4000):
        x = random_double()
        r = repr(x)
        mantissa, _, exponent = r.partition("e")
        variant = rng.randint(0, 4)
        if variant == 0:
            out.append("000" + r)
        elif variant == 1:
            out.append(mantissa + ("E" + exponent if exponent else ""))
        elif variant == 2 and exponent and not exponent.startswith("-"):
            out.append(mantissa + "e+" + exponent.lstrip("+"))
        elif variant == 3:
            out.append("-" + r)
        else:
            out.append("+" + r)
    # Long inputs, far beyond 399 characters: many zeros before the digits, many
    # digits, and halfway points decided by a digit hundreds of places out.
    for _ in range(200):
        x = random_double()
        kind = rng.randint(0, 3)
        if kind == 0:
            out.append("0." + "0" * rng.randint(300, 700) + repr(x).replace(".", "").split("e")[0]
                       + "e%d" % rng.randint(300, 700))
        elif kind == 1:
            out.append("".join(rng.choice("0123456789") for _ in range(rng.randint(400, 1000)))
                       + "e-%d" % rng.randint(300, 1700))
        else:
            m = midpoint(rng.getrandbits(62) % 0x7FEFFFFFFFFFFFFF)
            s = plain(m) if abs(m.adjusted()) < 40 else scientific(m)
            mantissa, sep, exponent = s.partition("e")
            if "." not in mantissa:
                mantissa += "."
            tail = "0" * rng.randint(400, 900) + ("1" if kind == 2 else "")
            out.append(mantissa + tail + (sep + exponent if sep else ""))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    lines = []
    for text in strings():
        value = float(text)
        lines.append("%016x %s\n" % (bits(value), text))
    with gzip.GzipFile(os.path.join(here, "decimal_corpus.txt.gz"), "wb", mtime=0) as f:
        f.write("".join(lines).encode("ascii"))
    print(len(lines), "strings")


if __name__ == "__main__":
    main()
