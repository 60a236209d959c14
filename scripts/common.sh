# Shared by run.sh and test.sh: install what the build needs, then configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${TAVVIK_BUILD_DIR:-$ROOT/build}"
CMAKE_ARGS=(-DTAVVIK_WERROR=ON)

PACKAGES=(g++ cmake ninja-build pkg-config ccache qt6-base-dev libpulse-dev libgif-dev
    libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation2 fonts-dejavu-core
    fonts-dejavu-extra fonts-comic-neue xvfb xauth desktop-file-utils)

ensure_packages() {
    local missing=()
    for pkg in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    # Through env, so that sudo (which clears the environment) passes the setting on.
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get)
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            apt=(sudo "${apt[@]}")
        else
            echo "Missing packages. Please run as root:"
            echo "  apt-get update && apt-get install -y ${missing[*]}"
            exit 1
        fi
    fi
    "${apt[@]}" update
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
}

# ccache keyed on paths relative to the checkout, so that a fresh clone elsewhere (CI's) reuses
# what an earlier build compiled.
use_ccache() {
    command -v ccache >/dev/null 2>&1 || return 0
    export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
}

build_all() {
    use_ccache
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja "${CMAKE_ARGS[@]}"
    cmake --build "$BUILD_DIR" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}

# Runs one named stage and prints how long it took.
stage() {
    local name="$1"
    shift
    local start=$SECONDS
    "$@"
    echo "== $name: $((SECONDS - start)) s"
}
