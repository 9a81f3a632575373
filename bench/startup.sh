#!/usr/bin/env bash
# Start-up of the whole program, measured as a process: from launch until the
# main window was shown, the simulated instrument identified and the program
# closed again (--start-only). Target: under 1 s. Baselines, in the same run:
# the build tree's program answering --help, which builds no window; and, for
# the installed program (cmake --install into a scratch prefix, stripped as the
# package installs it, its settings in an empty home), the build tree's
# program itself: target ratio <= 1.1. Runs alternate between the two.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-15}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/run"
chmod 700 "$work/home/run"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/home/run
cmake --install "$build" --prefix "$work/usr" --strip >/dev/null
tree=$build/app/kovalt
installed=$work/usr/bin/kovalt

ms() {
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}
median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

help=() built=() inst=()
for _ in $(seq "$runs"); do
  help+=("$(ms "$tree" --help)")
  built+=("$(ms "$tree" --simulate mtx4 --start-only)")
  inst+=("$(ms "$installed" --simulate mtx4 --start-only)")
done
h=$(printf '%s\n' "${help[@]}" | median)
b=$(printf '%s\n' "${built[@]}" | median)
i=$(printf '%s\n' "${inst[@]}" | median)
echo "start-up to the shown, connected main window (median of $runs; target < 1000 ms):"
echo "  build tree: ${b} ms   installed: ${i} ms   ratio $(awk "BEGIN{printf \"%.3f\", $i/$b}") (target <= 1.1)   --help alone: ${h} ms"
[ -f "$work/home/.config/Kovalt/kovalt.ini" ] || { echo "the installed program wrote no settings in the home" >&2; exit 1; }
