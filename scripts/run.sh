#!/usr/bin/env bash
# Installs what is missing, builds in build/ and starts the program.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ensure_packages
build_all
if [ -n "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    export QT_QPA_PLATFORM=xcb
fi
exec "$BUILD_DIR/app/tavvik-reaction-times"
