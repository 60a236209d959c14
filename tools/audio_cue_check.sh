#!/bin/sh
# The audio cue on a real sound server: starts a PulseAudio server of its own (its socket in a
# folder of its own, set as XDG_RUNTIME_DIR for the server and the check only, so no other
# server is touched), with a null sink at the cue's rate and layout, and runs audio_cue_check
# on it: the cue played and stopped again and again as the audio run does, recorded from the
# sink's monitor and checked sample for sample.
#
#   tools/audio_cue_check.sh [build/tools/audio_cue_check] [cues, default 32] [recording.raw]
#
# Needs pulseaudio and parec (apt-get install pulseaudio pulseaudio-utils); without them it
# says so and exits with 77 (skipped). A server that is installed but does not start is a
# failure. Takes about a minute for 32 cues.
set -eu

program=${1:-build/tools/audio_cue_check}
cues=${2:-32}

for tool in pulseaudio parec; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (apt-get install pulseaudio pulseaudio-utils)"
        exit 77
    fi
done

dir=$(mktemp -d)
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT INT TERM
mkdir -p "$dir/run" "$dir/home"
cat >"$dir/server.pa" <<EOF
load-module module-native-protocol-unix
load-module module-null-sink sink_name=cue rate=22050 channels=1 format=s16le norewinds=1
set-default-sink cue
EOF

alone() {
    env -u PULSE_SERVER -u PULSE_SINK -u PULSE_SOURCE \
        XDG_RUNTIME_DIR="$dir/run" HOME="$dir/home" "$@"
}

# Started without the function, so that $! is the server itself.
env -u PULSE_SERVER -u PULSE_SINK -u PULSE_SOURCE XDG_RUNTIME_DIR="$dir/run" HOME="$dir/home" \
    pulseaudio -n -F "$dir/server.pa" --daemonize=no --exit-idle-time=-1 \
    --log-target=file:"$dir/server.log" &
server=$!
# A desktop's sound server reads its clients with a realtime priority (through rtkit or its
# limits); so does this one where it may, so that a busy machine delays the cue no more than
# it delays a desktop's.
chrt -r -p 10 "$server" >/dev/null 2>&1 || true
i=0
while [ ! -S "$dir/run/pulse/native" ]; do
    i=$((i + 1))
    if [ "$i" -gt 100 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "FAILED: the sound server is installed but did not start"
        cat "$dir/server.log" 2>/dev/null || true
        exit 1
    fi
    sleep 0.1
done

alone "$program" "$cues" cue.monitor ${3:+"$3"}
