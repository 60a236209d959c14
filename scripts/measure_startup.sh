#!/usr/bin/env bash
# Start-up time and memory of the program on a real X server: milliseconds from starting the
# process until its main window is mapped, and its resident memory once shown. Run it under
# Xvfb after a build, from the repository root:
#     xvfb-run -a -s "-screen 0 1920x1080x24" ./scripts/measure_startup.sh [runs]
# Each run uses a fresh scratch home (so the settings file is created as on a first start).
# With REFERENCE naming a reference program (build/tools/bare_window, a bare Qt window of the
# same title and size), each run of the program is followed by one of the reference, so both
# see the same load on a shared machine; the medians and their ratio close the output.
set -euo pipefail
runs="${1:-5}"
# PROGRAM names another program to measure the same way.
program="${PROGRAM:-${BUILD_DIR:-build}/app/tavvik-reaction-times}"
reference="${REFERENCE:-}"
title="Tavvik Reaction Times"

# Runs $1 once; prints "<ms> <resident kB>".
measure() {
    local home start pid shown rss_kb
    home="$(mktemp -d)"
    start=$(date +%s%N)
    HOME="$home" QT_QPA_PLATFORM=xcb "$1" &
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
    echo "$(((shown - start) / 1000000)) $rss_kb"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

times=()
rss=()
ref_times=()
ref_rss=()
for run in $(seq 1 "$runs"); do
    read -r ms kb < <(measure "$program")
    times+=("$ms")
    rss+=("$kb")
    line="run $run: window shown after $ms ms, resident $(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }') MiB"
    if [ -n "$reference" ]; then
        read -r ms kb < <(measure "$reference")
        ref_times+=("$ms")
        ref_rss+=("$kb")
        line+="; reference $ms ms, $(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }') MiB"
    fi
    echo "$line"
done
t=$(printf '%s\n' "${times[@]}" | median)
r=$(printf '%s\n' "${rss[@]}" | median)
echo "median: $t ms, $(awk -v k="$r" 'BEGIN { printf "%.1f", k / 1024 }') MiB resident"
if [ -n "$reference" ]; then
    rt=$(printf '%s\n' "${ref_times[@]}" | median)
    rr=$(printf '%s\n' "${ref_rss[@]}" | median)
    echo "reference median: $rt ms, $(awk -v k="$rr" 'BEGIN { printf "%.1f", k / 1024 }') MiB resident"
    awk -v a="$t" -v b="$rt" -v c="$r" -v d="$rr" \
        'BEGIN { printf "ratio: %.2fx the time, %.2fx the memory\n", a / b, c / d }'
fi
