#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test offscreen.
#   ./scripts/test.sh              the normal build, in build/
#   ./scripts/test.sh --sanitize   AddressSanitizer and UndefinedBehaviorSanitizer (gcc), in
#                                  build-sanitize/ (no benchmarks)
#   ./scripts/test.sh --clang      everything built with clang, in build-clang/ (run it before
#                                  landing a change to the build files)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# The sound tests play on a sound server of their own, with its tools to record and drive it:
# PulseAudio, and PipeWire with its server of the same protocol and its session manager. They
# run in a German locale, which the build makes from the sources in `locales`.
PACKAGES+=(pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber locales)

case "${1:-}" in
"") ;;
--sanitize)
    BUILD_DIR="${TAVVIK_BUILD_DIR:-$ROOT/build-sanitize}"
    CMAKE_ARGS+=(-DTAVVIK_SANITIZE=ON -DTAVVIK_BENCH=OFF)
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    ;;
--clang)
    BUILD_DIR="${TAVVIK_BUILD_DIR:-$ROOT/build-clang}"
    PACKAGES+=(clang)
    export CC=clang CXX=clang++
    ;;
*)
    echo "usage: $0 [--sanitize | --clang]" >&2
    exit 2
    ;;
esac

stage "install" ensure_packages
stage "build ($(basename "$BUILD_DIR"))" build_all
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
# Each skipped case is named with its reason after the run, whether the tests passed or not.
stage "tests ($(basename "$BUILD_DIR"))" "$ROOT/scripts/run_ctest.sh" \
    --output-on-failure --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
