#!/usr/bin/env bash
# Builds the program and starts it on the built-in simulated oscilloscope.
# Usage: scripts/demo.sh [MODEL]   (MODEL: ox2, ox4, ox6, mtx2, mtx4; default mtx4)
#
# The demo keeps its settings in build/demo, where the line runs at
# 57 600 bit/s so an acquisition takes seconds; the program's own settings
# (9600 bit/s unless changed, as real instruments are set) stay untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
scripts/build.sh build -DKOVALT_BENCH=OFF -DKOVALT_TESTS=OFF
demo=build/demo
if [ ! -f "$demo/kovalt.ini" ]; then
  mkdir -p "$demo"
  { printf '[COM]\r\nBaud=57600\r\n\r\n'; cat app/kovalt.ini; } >"$demo/kovalt.ini"
  cp app/kovalt.KV "$demo/"
fi
exec build/app/kovalt --settings "$demo" --simulate "${1:-mtx4}"
