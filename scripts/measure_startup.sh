#!/usr/bin/env bash
# Start-up time and memory of the program on a real X server: milliseconds from starting the
# process until its main window is mapped, and its resident memory once shown. Run it under
# Xvfb after a build, from the repository root:
#     xvfb-run -a -s "-screen 0 1920x1080x24" ./scripts/measure_startup.sh [runs]
# Each run uses a fresh scratch home (so the settings file is created as on a first start).
set -euo pipefail
runs="${1:-5}"
# PROGRAM names another program to measure the same way (a reference run).
program="${PROGRAM:-${BUILD_DIR:-build}/app/tavvik-reaction-times}"
title="Tavvik Reaction Times"
for run in $(seq 1 "$runs"); do
    home="$(mktemp -d)"
    start=$(date +%s%N)
    HOME="$home" QT_QPA_PLATFORM=xcb "$program" &
    pid=$!
    until xwininfo -name "$title" 2>/dev/null | grep -q IsViewable; do
        sleep 0.002
    done
    shown=$(date +%s%N)
    sleep 1
    rss_kb=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    rm -rf "$home"
    echo "run $run: window shown after $(( (shown - start) / 1000000 )) ms, resident $(( rss_kb / 1024 )) MB"
done
