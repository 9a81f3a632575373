#!/usr/bin/env bash
# Builds the program and starts it on the built-in simulated oscilloscope.
# Usage: scripts/demo.sh [MODEL]   (MODEL: ox2, ox4, ox6, mtx2, mtx4; default mtx4)
#
# The demo keeps its settings (channel names, the "Multimètre" set-up) in
# build/demo, so those of the program stay untouched. A simulated line runs
# at 57 600 bit/s, so an acquisition takes seconds. A simulated programmable
# generator (scpi, 115 200 bit/s) comes along: in the "Multimètre",
# "Balayage" then "OK" sweeps the simulated filter at once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
scripts/build.sh build -DKOVALT_BENCH=OFF -DKOVALT_TESTS=OFF
demo=build/demo
mkdir -p "$demo"
for f in kovalt.ini kovalt.KV; do
  [ -f "$demo/$f" ] || cp "app/$f" "$demo/"
done
exec build/app/kovalt --settings "$demo" --simulate "${1:-mtx4}"
