#!/usr/bin/env python3
"""Digests, MACs and RC4 of varne against Python: SHA-1 and MD5 of the standards'
vectors and of random data fed in random pieces equal hashlib's; the SSL 3.0 MACs (SHA-1
and MD5) and the TLS 1.0 HMAC-MD5 record MAC equal what hashlib and hmac compute by the
protocols' definitions; the RC4 keystream equals the published vectors and a reference
implementation; javax.crypto.Mac's HmacMD5 and HmacSHA1 equal Python's hmac.

    digest_interop.py --varne VARNE --ecj ECJ --classlib CLASSES --work DIR [--emulator E]"""
import argparse
import hashlib
import hmac
import os
import random
import shlex
import shutil
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def ssl3_mac(hash_name, secret, seq, rtype, data):
    pad = 40 if hash_name == "sha1" else 48
    h = hashlib.new(hash_name)
    inner = hashlib.new(hash_name, secret + b"\x36" * pad + struct.pack(">QBH", seq, rtype, len(data)) + data).digest()
    h.update(secret + b"\x5c" * pad + inner)
    return h.hexdigest()


def tls_mac(secret, seq, rtype, minor, data):
    return hmac.new(secret, struct.pack(">QBBBH", seq, rtype, 3, minor, len(data)) + data, hashlib.md5).hexdigest()


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xff
        s[i], s[j] = s[j], s[i]
    x = y = 0
    out = bytearray()
    for b in data:
        x = (x + 1) & 0xff
        y = (y + s[x]) & 0xff
        s[x], s[y] = s[y], s[x]
        out.append(b ^ s[(s[x] + s[y]) & 0xff])
    return out.hex()


def h(b):
    return b.hex() if b else "-"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for name in ("--varne", "--ecj", "--classlib", "--work"):
        parser.add_argument(name, required=True)
    parser.add_argument("--emulator", default="")
    o = parser.parse_args()
    shutil.rmtree(o.work, ignore_errors=True)
    classes = os.path.join(o.work, "classes")
    os.makedirs(classes)
    subprocess.run([o.ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", o.classlib, "-d", classes,
                    os.path.join(HERE, "DigestTool.java")], check=True)
    rng = random.Random(178)
    cases = []  # (line for varne, expected answer, what)

    vectors = [b"", b"a", b"abc", b"message digest", b"abcdefghijklmnopqrstuvwxyz",
               b"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", b"a" * 1000000]
    for algorithm, name in (("SHA-1", "sha1"), ("MD5", "md5")):
        for v in vectors:
            cases.append((f"{algorithm} {h(v)} 0", hashlib.new(name, v).hexdigest(), f"{algorithm} vector {v[:20]!r}"))
        for i in range(40):
            data = rng.randbytes(rng.randrange(0, 5000))
            pieces = ",".join(str(rng.choice([0, 1, 63, 64, 65, rng.randrange(200)])) for _ in range(30))
            cases.append((f"{algorithm} {h(data)} {pieces}", hashlib.new(name, data).hexdigest(),
                          f"{algorithm} of {len(data)} random bytes in pieces"))

    for i in range(30):
        secret = rng.randbytes(rng.choice([0, 16, 20, 48, 64, 65, 100]))
        data = rng.randbytes(rng.choice([0, 1, 100, 1000, 16384]))
        seq = rng.choice([0, 1, 255, 2 ** 32 + 5, 2 ** 63 - 1])
        rtype = rng.choice([20, 21, 22, 23])
        minor = rng.choice([0, 1, 2])
        cases.append((f"ssl3sha {rtype} {seq} 0 {h(secret)} {h(data)}", ssl3_mac("sha1", secret, seq, rtype, data),
                      f"SSL 3.0 SHA-1 MAC, secret {len(secret)}, data {len(data)}"))
        cases.append((f"ssl3md5 {rtype} {seq} 0 {h(secret)} {h(data)}", ssl3_mac("md5", secret, seq, rtype, data),
                      f"SSL 3.0 MD5 MAC, secret {len(secret)}, data {len(data)}"))
        cases.append((f"tls {rtype} {seq} {minor} {h(secret)} {h(data)}", tls_mac(secret, seq, rtype, minor, data),
                      f"TLS 1.0 HMAC-MD5, secret {len(secret)}, data {len(data)}"))

    for i in range(30):
        key = rng.randbytes(rng.choice([1, 16, 63, 64, 65, 200]))
        data = rng.randbytes(rng.choice([0, 1, 64, 1000, 5000]))
        for algorithm, name in (("HmacMD5", "md5"), ("HmacSHA1", "sha1")):
            cases.append((f"{algorithm} {h(key)} {h(data)}", hmac.new(key, data, name).hexdigest(),
                          f"{algorithm} with a {len(key)}-byte key over {len(data)} bytes"))

    # The published RC4 vectors, then random keys against the reference above.
    published = [(b"Key", b"Plaintext", "bbf316e8d940af0ad3"), (b"Wiki", b"pedia", "1021bf0420"),
                 (b"Secret", b"Attack at dawn", "45a01f645fc35b383552544b9bf5"),
                 (bytes.fromhex("0102030405"), bytes(16), "b2396305f03dc027ccc3524a0a1118a8")]
    for key, text, want in published:
        cases.append((f"rc4 {h(key)} {h(text)}", want, f"RC4 published vector key {key!r}"))
    for i in range(10):
        key = rng.randbytes(rng.randrange(1, 257))
        data = rng.randbytes(rng.randrange(0, 3000))
        cases.append((f"rc4 {h(key)} {h(data)}", rc4(key, data), f"RC4 with a {len(key)}-byte key"))

    prefix = shlex.split(o.emulator) if o.emulator else []
    r = subprocess.run(prefix + [o.varne, "-cp", classes, "DigestTool"], input="".join(c[0] + "\n" for c in cases),
                       capture_output=True, text=True, timeout=900)
    answers = r.stdout.split("\n")
    failures = 0
    for (line, want, what), got in zip(cases, answers):
        if got != want:
            failures += 1
            print(f"FAIL {what}: varne {got}, python {want}")
    if r.returncode != 0 or len(answers) < len(cases):
        print("varne failed:", r.returncode, r.stderr[-2000:])
        failures += 1
    print(f"{len(cases)} cases, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
