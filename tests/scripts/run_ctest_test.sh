#!/usr/bin/env bash
# run_ctest.sh (given as the argument) on a stand-in ctest that skips a case and passes or fails:
# the skipped case is named either way, and ctest's status is the script's.
set -uo pipefail
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build"
cat >"$work/bin/ctest" <<'FAKE'
#!/bin/sh
mkdir -p Testing/Temporary
cat >Testing/Temporary/LastTest.log <<'LOG'
[ RUN      ] Suite.Skipped
/src/suite_test.cpp:12: Skipped
nothing to try it on here
[  SKIPPED ] Suite.Skipped (0 ms)
LOG
exit "$CTEST_STATUS"
FAKE
chmod +x "$work/bin/ctest"

result=0
for status in 0 8; do
    output="$(cd "$work/build" && PATH="$work/bin:$PATH" CTEST_STATUS=$status "$script")"
    got=$?
    if [ "$got" -ne "$status" ]; then
        echo "ctest ended with $status, the script with $got"
        result=1
    fi
    if ! grep -qxF "skipped: Suite.Skipped (nothing to try it on here)" <<<"$output"; then
        echo "ctest ended with $status and the skipped case was not named; the script said:"
        echo "$output"
        result=1
    fi
done
exit "$result"
