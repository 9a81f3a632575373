#!/usr/bin/env bash
# Builds the program and starts it on the built-in simulated oscilloscope.
# Usage: scripts/demo.sh [MODEL]   (MODEL: ox2, ox4, ox6, mtx2, mtx4; default mtx4)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
scripts/build.sh build -DKOVALT_BENCH=OFF -DKOVALT_TESTS=OFF
exec build/app/kovalt --simulate "${1:-mtx4}"
