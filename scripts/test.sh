#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ and runs every test offscreen.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ensure_packages
build_all
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)"
