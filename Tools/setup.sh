#!/usr/bin/env bash
# Prepares a Debian machine to build and test the VM. Safe to run any number of times:
# every step first checks whether it is already done.
#
# As root it enables the i386 architecture, installs the missing packages and, when the
# host cannot run i386 programs by itself, registers qemu-i386-static through binfmt_misc.
# Without root it only reports what is missing; the build then runs test programs through
# an emulator prefix (see emulator.sh).
set -u

here=$(cd "$(dirname "$0")" && pwd)

native_pkgs="gcc-multilib g++-multilib qemu-user-static ecj cmake ninja-build python3 make
             default-jdk-headless curl"
i386_pkgs="zlib1g-dev:i386 libgtest-dev:i386 libgmock-dev:i386 libbenchmark-dev:i386"

is_root() { [ "$(id -u)" = 0 ]; }

missing_packages() {
    local p
    for p in $native_pkgs $i386_pkgs; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
    done
}

install_packages() {
    local missing
    missing=$(missing_packages)
    [ -z "$missing" ] && return 0
    if ! is_root; then
        echo "setup: missing packages (install them as root):" $missing >&2
        return 1
    fi
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386 || return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || return 1
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing >/dev/null || return 1
}

# A tiny i386 program decides whether the kernel can run our binaries directly.
probe_i386() {
    local dir rc
    dir=$(mktemp -d) || return 1
    printf 'int main(void){return 0;}\n' > "$dir/p.c"
    if ! gcc -m32 -o "$dir/p" "$dir/p.c" 2>/dev/null; then
        rm -rf "$dir"; return 2
    fi
    "$dir/p" 2>/dev/null; rc=$?
    rm -rf "$dir"
    return $rc
}

register_emulator() {
    local bm=/proc/sys/fs/binfmt_misc
    probe_i386 && return 0
    if ! is_root; then
        echo "setup: i386 programs do not run here and binfmt_misc needs root;" \
             "test programs will run through qemu-i386-static." >&2
        return 0
    fi
    [ -e "$bm/register" ] || mount -t binfmt_misc binfmt_misc "$bm" || return 1
    if [ -e "$bm/qemu-i386" ]; then
        # A registration that does not work (a stale path, say) is replaced.
        echo -1 > "$bm/qemu-i386" || return 1
    fi
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
        > "$bm/register" || return 1
    probe_i386 || { echo "setup: i386 programs still do not run after registering qemu" >&2; return 1; }
}

install_packages || exit 1
register_emulator || exit 1
exit 0
