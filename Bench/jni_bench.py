#!/usr/bin/env python3
"""Runs the JNI kernels of Bench/JNI with varne and with the HotSpot i386 JVM, both with
-Xint, alternating, on the same host, and prints per kernel our median time, HotSpot's and
their ratio (ours / HotSpot's: below 1 we are faster).

    Bench/jni_bench.py [--varne PATH] [--java PATH] [--library-dir DIR] [--repeat N]

The library libjnibench.so is built by the Bench CMake project into build/Bench/jni. The
same class file (compiled by ecj against our class library) runs on both VMs.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
KERNELS = (("emptycall", 2000000), ("callint", 500000))


def run(command):
    out = subprocess.run(command, capture_output=True, text=True, timeout=600)
    if out.returncode != 0:
        sys.exit(f"{command[0]} failed: {out.stderr}")
    name, millis, checksum = out.stdout.split()
    return int(millis), checksum


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--varne", default=os.path.join(ROOT, "build", "varne"))
    parser.add_argument("--java", default="/usr/lib/jvm/java-17-openjdk-i386/bin/java")
    parser.add_argument("--library-dir", default=os.path.join(ROOT, "build", "Bench", "jni"))
    parser.add_argument("--classlib", default=os.path.join(ROOT, "build", "ClassLibrary", "classes"))
    parser.add_argument("--ecj", default="ecj")
    parser.add_argument("--repeat", type=int, default=5)
    options = parser.parse_args()
    work = tempfile.mkdtemp(prefix="jnibench")
    subprocess.run([options.ecj, "-1.6", "-proc:none", "-nowarn", "-bootclasspath", options.classlib, "-d", work,
                    os.path.join(HERE, "JNI", "JNIKernels.java")], check=True)
    path = "-Djava.library.path=" + options.library_dir
    print(f"{'kernel':<12}{'varne ms':>10}{'HotSpot ms':>12}{'ratio':>8}")
    for kernel, count in KERNELS:
        ours, theirs = [], []
        for _ in range(options.repeat):
            ours.append(run([options.varne, "-Xint", path, "-cp", work, "JNIKernels", kernel, str(count)]))
            theirs.append(run([options.java, "-Xint", path, "-cp", work, "JNIKernels", kernel, str(count)]))
        if ours[0][1] != theirs[0][1]:
            sys.exit(f"{kernel}: checksums differ ({ours[0][1]} and {theirs[0][1]})")
        a = statistics.median(m for m, _ in ours)
        b = statistics.median(m for m, _ in theirs)
        print(f"{kernel:<12}{a:>10}{b:>12}{(a / b if b else float('inf')):>8.2f}")


if __name__ == "__main__":
    main()
