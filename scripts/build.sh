#!/usr/bin/env bash
# Configures and builds one build tree, whole or only the targets named after "--".
# KOVALT_JOBS caps the parallel jobs (default: every core).
# Usage: scripts/build.sh DIR [cmake options...] [-- targets...]
set -euo pipefail
dir=$1; shift
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
[ $# -gt 0 ] && shift
cmake -S "$(dirname "$0")/.." -B "$dir" -G Ninja -Wno-dev "${options[@]}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$dir" -j "${KOVALT_JOBS:-$(nproc)}" "${targets[@]}"
