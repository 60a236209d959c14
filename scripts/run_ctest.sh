#!/usr/bin/env bash
# Runs ctest in the build folder it is started in (its arguments passed on to ctest), then names
# every skipped test case with its reason, whether the tests passed or not: ctest counts a test
# program whose cases partly skipped as passed. Exits with ctest's status.
set -uo pipefail

status=0
ctest "$@" || status=$?
awk '/: Skipped$/ { getline reason; next_reason = reason }
     /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ {
         sub(/^\[  SKIPPED \] /, ""); sub(/ \([0-9]+ ms\)$/, "")
         print "skipped: " $0 (next_reason != "" ? " (" next_reason ")" : ""); next_reason = "" }' \
    Testing/Temporary/LastTest.log 2>/dev/null | sort -u
exit "$status"
