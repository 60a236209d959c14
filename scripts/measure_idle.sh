#!/usr/bin/env bash
# What the program does while nothing happens, on a real X server: how often its threads wake
# and how much of a core they use, with its main window shown and the pointer off it. Each run
# of the program is followed by one of a reference measured the same way (build/tools/
# bare_window, a bare Qt window of the same title and size), so both see the same load on a
# shared machine; the medians close the output. Run it under Xvfb after a build, from the
# repository root:
#     xvfb-run -a -s "-screen 0 1920x1080x24" ./scripts/measure_idle.sh [runs] [seconds]
# Each run uses a fresh scratch home. Once a window is mapped the pointer is swept across it and
# put off it in one jump (as a hand leaving it fast), then the window is left alone for
# SETTLE seconds (default 3) before `seconds` (default 10) are measured:
# - wake-ups: the context switches of all the process's threads, voluntary and not
#   (/proc/<pid>/task/*/status), per second;
# - core: the threads' time on a processor (/proc/<pid>/task/*/schedstat) as a share of one.
# The last line says whether the program's medians meet the goal: at most 10 wake-ups a second
# and under 0.5% of a core.
# VERBOSE=1 lists every thread that woke; PROGRAM and REFERENCE name other programs. Installs
# xdotool when it is missing.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
PACKAGES=(xdotool)
ensure_packages

runs="${1:-3}"
seconds="${2:-10}"
settle="${SETTLE:-3}"
program="${PROGRAM:-$BUILD_DIR/app/tavvik-reaction-times}"
reference="${REFERENCE:-$BUILD_DIR/tools/bare_window}"

if [ -z "${DISPLAY:-}" ]; then
    echo "No display: run it under xvfb-run (see the top of this script)."
    exit 2
fi

pid=""
home=""
# Ends a program still running when the script stops early.
cleanup() {
    local status=$?
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    [ -z "$home" ] || rm -rf "$home"
    exit "$status"
}
trap cleanup EXIT

# One line per thread of process $1: "<tid> <name> <context switches> <ns on a processor>".
snapshot() {
    local task
    for task in /proc/"$1"/task/*; do
        {
            printf '%s %s ' "${task##*/}" "$(tr ' ' _ <"$task/comm")"
            awk '/ctxt_switches/ { n += $2 } END { printf "%d ", n }' "$task/status"
            cut -d' ' -f1 "$task/schedstat"
        } 2>/dev/null || true
    done
}

# Moves the pointer across window $1 and off it, to a corner of the screen outside it.
sweep_and_leave() {
    local WINDOW X Y WIDTH HEIGHT SCREEN step screen_w screen_h
    eval "$(xdotool getwindowgeometry --shell "$1")"
    for step in $(seq 0 10); do
        xdotool mousemove $((X + WIDTH * step / 10)) $((Y + HEIGHT * step / 10))
        sleep 0.05
    done
    read -r screen_w screen_h < <(xdotool getdisplaygeometry)
    if [ "$X" -gt 0 ] || [ "$Y" -gt 0 ]; then
        xdotool mousemove 0 0
    elif [ $((X + WIDTH)) -lt "$screen_w" ] || [ $((Y + HEIGHT)) -lt "$screen_h" ]; then
        xdotool mousemove $((screen_w - 1)) $((screen_h - 1))
    else
        echo "the window covers the screen: no place for the pointer off it" >&2
        exit 1
    fi
}

# Runs $1 once; sets `wakes` (wake-ups per second) and `core` (percent of a core), and lists
# each thread that woke with VERBOSE=1.
measure() {
    local window before after
    home="$(mktemp -d)"
    HOME="$home" QT_QPA_PLATFORM=xcb "$1" 2>/dev/null &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --limit 1 --pid "$pid")
    sweep_and_leave "$window"
    sleep "$settle"
    before="$(snapshot "$pid")"
    sleep "$seconds"
    after="$(snapshot "$pid")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    rm -rf "$home"
    home=""
    # A thread that started meanwhile counts from nothing; one that ended is lost.
    read -r wakes core < <(awk -v s="$seconds" -v verbose="${VERBOSE:-}" '
        FNR == NR { wakes[$1] = $3; ns[$1] = $4; next }
        {
            w = ($3 - wakes[$1]) / s
            c = ($4 - ns[$1]) / s / 1e7
            total_w += w
            total_c += c
            if (verbose != "" && w > 0) {
                printf "    %-7s %-18s %8.1f wake-ups/s %6.2f%%\n", $1, $2, w, c > "/dev/stderr"
            }
        }
        END { printf "%.1f %.2f\n", total_w, total_c }' <(echo "$before") <(echo "$after"))
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

program_wakes=()
program_cores=()
reference_wakes=()
reference_cores=()
for run in $(seq 1 "$runs"); do
    measure "$program"
    program_wakes+=("$wakes")
    program_cores+=("$core")
    line="run $run: program $wakes wake-ups/s, $core% of a core"
    measure "$reference"
    reference_wakes+=("$wakes")
    reference_cores+=("$core")
    echo "$line; reference $wakes wake-ups/s, $core% (load $(cut -d' ' -f1-3 /proc/loadavg))"
done
median_wakes=$(printf '%s\n' "${program_wakes[@]}" | median)
median_core=$(printf '%s\n' "${program_cores[@]}" | median)
echo "median: program $median_wakes wake-ups/s, $median_core% of a core; reference" \
    "$(printf '%s\n' "${reference_wakes[@]}" | median) wake-ups/s," \
    "$(printf '%s\n' "${reference_cores[@]}" | median)%"
awk -v w="$median_wakes" -v c="$median_core" 'BEGIN {
    printf "goal, at most 10 wake-ups/s and under 0.5%% of a core: %s\n",
        (w <= 10 && c < 0.5) ? "met" : "not met" }'
