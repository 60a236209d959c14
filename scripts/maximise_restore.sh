#!/usr/bin/env bash
# Maximises and restores the program's main window under openbox, round after round, and reports
# the window's size after each maximise and each restore. Maximised, the window with its frame
# must fill the screen, and restore must give back the size the window had before it was
# maximised, every time. Run it under Xvfb after a build, from the repository root:
#     xvfb-run -a -s "-screen 0 1920x1080x24" ./scripts/maximise_restore.sh [rounds] [WIDTHxHEIGHT]
# Without a size the window starts from its smallest size. Installs openbox, xdotool, wmctrl and
# x11-utils when they are missing. PROGRAM names another build of the program, PROGRAM_LOG a
# file for what it prints. Exits with 1 when any maximise left the window short of the screen or
# any restore gave back another size.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
PACKAGES=(openbox xdotool wmctrl x11-utils)
ensure_packages

rounds="${1:-30}"
start_size="${2:-}"
program="${PROGRAM:-$BUILD_DIR/app/tavvik-reaction-times}"
title="Tavvik Reaction Times"

if [ -z "${DISPLAY:-}" ]; then
    echo "No display: run it under xvfb-run (see the top of this script)."
    exit 2
fi

home="$(mktemp -d)"
openbox_pid=""
program_pid=""
# Ends what the script started and keeps the script's own exit status.
cleanup() {
    local status=$?
    for pid in $program_pid $openbox_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$home"
    exit "$status"
}
trap cleanup EXIT

HOME="$home" openbox >/dev/null 2>&1 &
openbox_pid=$!
until wmctrl -m >/dev/null 2>&1; do
    sleep 0.05
done

HOME="$home" QT_QPA_PLATFORM=xcb "$program" >"${PROGRAM_LOG:-/dev/null}" 2>&1 &
program_pid=$!
window=$(xdotool search --sync --name "^$title\$" | head -n 1)

# The client area's size as the X server holds it.
client_size() {
    xwininfo -id "$window" | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h }'
}

# Waits until the size has stood still for half a second (at most 10 s); prints it.
settled_size() {
    local last="" now same=0
    for _ in $(seq 1 200); do
        now="$(client_size)"
        if [ "$now" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 10 ] && break
        else
            same=0
            last="$now"
        fi
        sleep 0.05
    done
    echo "$last"
}

# The screen's size, and the size the window with its frame takes (_NET_FRAME_EXTENTS: left,
# right, top, bottom).
screen_size() {
    xwininfo -root | awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w "x" h }'
}
framed_size() {
    local size="$1" extents
    extents="$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    read -r left right top bottom <<<"${extents:-0 0 0 0}"
    echo "$((${size%x*} + left + right))x$((${size#*x} + top + bottom))"
}

settled_size >/dev/null
if [ -n "$start_size" ]; then
    xdotool windowsize "$window" "${start_size%x*}" "${start_size#*x}"
else
    # Smaller than the window allows: the window manager keeps it at its minimum.
    xdotool windowsize "$window" 1 1
fi
before="$(settled_size)"
echo "before maximise: $before"

screen="$(screen_size)"
short=0
changed=0
failed=0
for round in $(seq 1 "$rounds"); do
    wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
    maximised="$(settled_size)"
    framed="$(framed_size "$maximised")"
    wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
    restored="$(settled_size)"
    mark=""
    if [ "$framed" != "$screen" ]; then
        mark="$mark  <- maximised short of the screen ($framed framed, screen $screen)"
        short=$((short + 1))
    fi
    if [ "$restored" != "$before" ]; then
        mark="$mark  <- not the size before maximise"
        changed=$((changed + 1))
    fi
    [ -n "$mark" ] && failed=$((failed + 1))
    echo "round $round: maximised $maximised, restored $restored$mark"
done
echo "maximised short of the screen: $short; restored to another size: $changed"
echo "$((rounds - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
