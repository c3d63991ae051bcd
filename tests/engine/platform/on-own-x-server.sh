#!/usr/bin/env bash
# Runs the tests that the filter names on an X server of their own, with no window manager, and fails unless all of
# them ran and passed. Takes the test program and a filter. Xvfb picks a free display and says which.
set -u
program=$1 filter=$2
scratch=$(mktemp -d)
server=
trap '[[ -n $server ]] && kill "$server" 2>/dev/null; rm -rf "$scratch"' EXIT
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/server.log" &
server=$!
for _ in $(seq 100); do
    [[ -s $scratch/display ]] && break
    [[ -d /proc/$server ]] || break
    sleep 0.1
done
[[ -s $scratch/display ]] || { echo "Xvfb did not start:"; cat "$scratch/server.log"; exit 1; }

DISPLAY=:$(head -n 1 "$scratch/display") "$program" --gtest_filter="$filter" 2>&1 | tee "$scratch/output"
status=${PIPESTATUS[0]}
((status == 0)) || exit "$status"
if grep -q '^\[  SKIPPED \]' "$scratch/output" || ! grep -q '^\[  PASSED  \] [1-9]' "$scratch/output"; then
    echo "The tests did not all run."
    exit 1
fi
