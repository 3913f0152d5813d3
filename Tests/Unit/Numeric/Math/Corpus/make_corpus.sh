#!/bin/sh
# Regenerates math_corpus.bin.gz from the host JDK's StrictMath (which returns the same
# bits as the published fdlibm algorithms) and its % operator. The output is committed;
# the unit tests only read it.
set -e
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
javac -d "$work" "$here/MathCorpus.java"
java -cp "$work" MathCorpus "$here/math_corpus.bin.gz"
