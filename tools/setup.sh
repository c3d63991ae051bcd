# shellcheck shell=bash
# What ./play and ./check share.

root=$(readlink -f "$(dirname "${BASH_SOURCE[0]}")/..")

fail() {
    echo "$*" >&2
    exit 1
}

listed_packages() {
    sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$root/packages.txt"
}

missing_packages() {
    local installed
    installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p')
    listed_packages | grep -vxF "$installed" || true
}

is_debian_12() {
    grep -qsx 'ID=debian' /etc/os-release && grep -qsx 'VERSION_ID="12"' /etc/os-release
}

# Without dpkg the list cannot be compared, so only the programs are looked for; CMake names a missing library.
require_programs() {
    local program missing=()
    for program in g++ cmake ninja mold ccache pkg-config rsvg-convert; do
        command -v "$program" >/dev/null || missing+=("$program")
    done
    ((${#missing[@]} == 0)) || fail "Please install ${missing[*]}, and the libraries in packages.txt."
}

install_packages() {
    if ! command -v dpkg-query >/dev/null; then
        require_programs
        return
    fi
    local missing as_root=()
    mapfile -t missing < <(missing_packages)
    ((${#missing[@]} > 0)) || return 0
    is_debian_12 || fail "This is not Debian 12, so please install these yourself: ${missing[*]}"
    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "Please install these as root: ${missing[*]}"
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# As many compilers as there are cores, but no more than the memory holds at 1.5 GB each.
build_jobs() {
    local by_memory
    by_memory=$(awk '/^MemTotal/ { print int($2 / 1500000) + 1 }' /proc/meminfo)
    echo $((by_memory < $(nproc) ? by_memory : $(nproc)))
}

# build PRESET FOLDER [TARGET...]
build() (
    cd "$root" || exit
    if [[ ! -f $2/build.ninja ]]; then
        cmake --preset "$1" --log-level=WARNING >/dev/null
    fi
    local targets=()
    if (($# > 2)); then targets=(--target "${@:3}"); fi
    cmake --build --preset "$1" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(build_jobs)}" "${targets[@]}"
)
