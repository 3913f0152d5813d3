#!/usr/bin/env bash
# Prepares a Debian machine to build and test the VM. Safe to run any number of times:
# every step first checks whether it is already done.
#
# As root it enables the i386 architecture, installs the missing packages and, when the
# host cannot run i386 programs by itself, registers qemu-i386-static through binfmt_misc.
# Without root it only reports what is missing; the build then runs test programs through
# an emulator prefix (Tools/Emulator.cmake).
#
# The emulator must be qemu 10 or later. Older releases lack openat2 and, after a signal
# handler returns in a threaded program, reload %gs from a descriptor all threads share,
# so the interrupted thread goes on with another thread's thread-local storage. Debian 12
# ships 7.2 and has 10 in its bookworm-backports suite, which is added when needed.
set -u

here=$(cd "$(dirname "$0")" && pwd)

native_pkgs="gcc-multilib g++-multilib ecj cmake ninja-build python3 make
             default-jdk-headless curl tzdata"
i386_pkgs="zlib1g-dev:i386 libgtest-dev:i386 libgmock-dev:i386 libbenchmark-dev:i386
           openjdk-17-jre-headless:i386"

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

qemu_min_version=1:10
qemu_changed=0
backports_list=/etc/apt/sources.list.d/varne-bookworm-backports.sources

qemu_installed_version() {
    dpkg-query -W -f='${Status} ${Version}\n' qemu-user-static 2>/dev/null |
        awk '$3 == "installed" { print $4 }'
}

qemu_candidate_version() {
    apt-cache policy qemu-user-static 2>/dev/null | awk '$1 == "Candidate:" { print $2 }'
}

version_at_least() { # VERSION MINIMUM
    [ -n "$1" ] && [ "$1" != "(none)" ] && dpkg --compare-versions "$1" ge "$2"
}

has_backports_source() {
    grep -rqs 'bookworm-backports' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# Installs qemu-user-static >= 10: from the default suites where they have it, else, on
# Debian 12, from Debian's own bookworm-backports suite.
ensure_qemu() {
    local codename candidate
    version_at_least "$(qemu_installed_version)" "$qemu_min_version" && return 0
    if ! is_root; then
        echo "setup: qemu-user-static $qemu_min_version or later is missing (install it as root)" >&2
        return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    candidate=$(qemu_candidate_version)
    if version_at_least "$candidate" "$qemu_min_version"; then
        apt-get install -y -qq --no-install-recommends qemu-user-static >/dev/null || return 1
    else
        codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
        if [ "$codename" != bookworm ]; then
            echo "setup: no qemu-user-static $qemu_min_version or later for this system" \
                 "(candidate: ${candidate:-none})" >&2
            return 1
        fi
        if ! has_backports_source; then
            printf '%s\n' 'Types: deb' 'URIs: http://deb.debian.org/debian' \
                'Suites: bookworm-backports' 'Components: main' \
                'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' > "$backports_list" ||
                return 1
        fi
        apt-get update -qq || return 1
        apt-get install -y -qq --no-install-recommends -t bookworm-backports \
            qemu-user-static >/dev/null || return 1
    fi
    version_at_least "$(qemu_installed_version)" "$qemu_min_version" || {
        echo "setup: qemu-user-static is still older than $qemu_min_version" >&2; return 1; }
    qemu_changed=1
}

binfmt=/proc/sys/fs/binfmt_misc
qemu_path=/usr/bin/qemu-i386-static
# M: match on the ELF header of i386 executables and position-independent executables.
# F: the kernel opens the emulator when registering, so it works inside chroots and
#    namespaces. P: the program keeps the argv[0] it was started with (with F alone it
#    would see its full path). The kernel decodes the \x escapes itself.
qemu_registration=':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$qemu_path"':FP'

# A registration is kept only if it is enabled, names our emulator and has exactly the
# flags P and F (the kernel lists them as "PF"), and the emulator was not replaced since:
# with F the kernel keeps running the binary it opened when the entry was made.
registration_current() {
    local entry=$binfmt/qemu-i386
    [ "$qemu_changed" = 0 ] || return 1
    [ -r "$entry" ] || return 1
    grep -qx 'enabled' "$entry" &&
        grep -qx "interpreter $qemu_path" "$entry" &&
        grep -qx 'flags: PF' "$entry"
}

register_emulator() {
    if [ ! -e "$binfmt/qemu-i386" ]; then
        probe_i386 && return 0 # this kernel runs i386 programs itself
    elif registration_current; then
        probe_i386 && return 0
    fi
    if ! is_root; then
        echo "setup: i386 programs do not run here and binfmt_misc needs root;" \
             "test programs will run through $qemu_path." >&2
        return 0
    fi
    [ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt" || return 1
    if [ -e "$binfmt/qemu-i386" ]; then
        echo -1 > "$binfmt/qemu-i386" || return 1
    fi
    printf '%s' "$qemu_registration" > "$binfmt/register" || return 1
    probe_i386 || { echo "setup: i386 programs still do not run after registering qemu" >&2; return 1; }
}

install_packages || exit 1
ensure_qemu || exit 1
register_emulator || exit 1
exit 0
