#!/usr/bin/env bash
# Start-up of the whole program, measured as a process: from launch until the
# main window was shown, the simulated instrument identified and the program
# closed again (--start-only). Target: under 1 s. Baseline: the same program
# answering --help, which builds no window.
set -euo pipefail
exe=${1:-build/app/kovalt}
runs=${2:-10}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home

median_ms() {
  local times=()
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    times+=($(((t1 - t0) / 1000000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

base=$(median_ms "$exe" --help)
start=$(median_ms "$exe" --simulate mtx4 --start-only)
echo "start-up to the shown, connected main window: ${start} ms (median of $runs; --help alone: ${base} ms; target < 1000 ms)"
