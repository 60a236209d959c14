#!/bin/sh
# The audio cue on a real sound server: starts a sound server of its own (its sockets in a
# folder of its own, set as XDG_RUNTIME_DIR for the server and the check only, so no other
# server is touched), with a stereo null sink "cue" at the cue's rate, and runs audio_cue_check
# on it: the cue played and stopped again and again as the audio run does, beside a reference
# stream of the check's own, recorded from the sink's monitor and checked sample for sample.
#
#   tools/audio_cue_check.sh [--server=pulseaudio|pipewire] [build/tools/audio_cue_check]
#                            [cues, default 32] [recording.raw]
#
# pulseaudio (the default) needs pulseaudio and pulseaudio-utils; pipewire needs pipewire,
# pipewire-pulse, wireplumber and pulseaudio-utils (the latter for pactl and parec), and runs
# PipeWire with Debian's configuration less its device monitors, its graph at the cue's rate
# (tests/support/pipewire_config). Without its server it says so and exits with 77 (skipped).
# A server that is installed but does not start is a failure. Takes about a minute for 32 cues.
set -eu

kind=pulseaudio
case "${1:-}" in
--server=pulseaudio | --server=pipewire)
    kind=${1#--server=}
    shift
    ;;
--server=*)
    echo "usage: $0 [--server=pulseaudio|pipewire] [program] [cues] [recording.raw]" >&2
    exit 2
    ;;
esac
program=${1:-build/tools/audio_cue_check}
cues=${2:-32}
here=$(cd "$(dirname "$0")" && pwd)

if [ "$kind" = pipewire ]; then
    tools="pipewire pipewire-pulse wireplumber pactl parec"
    packages="pipewire pipewire-pulse wireplumber pulseaudio-utils"
else
    tools="pulseaudio pactl parec"
    packages="pulseaudio pulseaudio-utils"
fi
for tool in $tools; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (apt-get install $packages)"
        exit 77
    fi
done

dir=$(mktemp -d)
servers=
cleanup() {
    for pid in $servers; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM
mkdir -p "$dir/run" "$dir/home" "$dir/state"
chmod 700 "$dir/run"
# A copy: the servers and their clients write to their configuration folder (its cookie).
cp -R "$here/../tests/support/pipewire_config" "$dir/config"

# Everything here runs with this server alone: no client variable of the caller's, no session
# bus, no display.
exec_alone() {
    exec env -u PULSE_SERVER -u PULSE_SINK -u PULSE_SOURCE -u DISPLAY -u WAYLAND_DISPLAY \
        XDG_RUNTIME_DIR="$dir/run" HOME="$dir/home" XDG_STATE_HOME="$dir/state" \
        XDG_CONFIG_HOME="$dir/config" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-bus" "$@"
}
alone() {
    (exec_alone "$@")
}
# Starts a server in the background, its output in NAME.log: $! is the server itself.
start() {
    name=$1
    shift
    (exec_alone "$@") >"$dir/$name.log" 2>&1 &
    servers="$! $servers"
}

failed_to_start() {
    echo "FAILED: the sound server is installed but did not start ($1)"
    cat "$dir"/*.log 2>/dev/null || true
    exit 1
}

# Waits for a process started in the background to make `path`.
wait_for() {
    i=0
    while [ ! -e "$1" ]; do
        i=$((i + 1))
        if [ "$i" -gt 200 ] || ! kill -0 "$2" 2>/dev/null; then
            failed_to_start "no $1"
        fi
        sleep 0.1
    done
}

# Without rewinds: a sound arriving at an empty stream is put at the start of the next block
# the sink renders, never into blocks its monitor has already recorded.
sink="module-null-sink sink_name=cue rate=22050 channels=2 format=s16le norewinds=1"
if [ "$kind" = pipewire ]; then
    # PipeWire gives its threads that play a realtime priority itself, where it may.
    start pipewire pipewire
    wait_for "$dir/run/pipewire-0" "$!"
    start wireplumber wireplumber
    start pipewire-pulse pipewire-pulse
    wait_for "$dir/run/pulse/native" "$!"
    alone pactl load-module $sink >/dev/null || failed_to_start "no null sink"
    # The session manager makes it the default once it has seen it. (get-default-sink prints
    # the name alone; `pactl info` words its lines in the user's language.)
    i=0
    until alone pactl set-default-sink cue 2>/dev/null &&
        [ "$(alone pactl get-default-sink 2>/dev/null)" = cue ]; do
        i=$((i + 1))
        [ "$i" -le 100 ] || failed_to_start "the null sink is not the default"
        sleep 0.1
    done
else
    printf 'load-module module-native-protocol-unix\nload-module %s\nset-default-sink cue\n' \
        "$sink" >"$dir/server.pa"
    start pulseaudio pulseaudio -n -F "$dir/server.pa" --daemonize=no --exit-idle-time=-1
    # A desktop's sound server reads its clients with a realtime priority (through rtkit or its
    # limits); so does this one where it may, so that a busy machine delays the cue no more
    # than it delays a desktop's.
    chrt -r -p 10 "$!" >/dev/null 2>&1 || true
    wait_for "$dir/run/pulse/native" "$!"
fi

alone "$program" "$cues" cue.monitor ${3:+"$3"}
