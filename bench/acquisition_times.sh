#!/usr/bin/env bash
# How long one acquisition of the demo takes at each line speed: the whole
# program on its simulated instrument (offscreen), asked for an acquisition by
# the host stand-in ("GETDATA", the same sequence as "Acquérir"), timed from
# the request's acknowledgement to the moment the host receives the result
# ("CLIP|ADD", the time it journals on arrival): neither the stand-in's start
# for the request nor its reading of the clipboard counts. The simulated
# instrument sends at the speed set on the line, as a real one does. These are
# the durations the README quotes; no target goes with them.
# Usage: bench/acquisition_times.sh [BUILD_DIR] [MODEL...]   (default: every model)
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
shift || true
models=("$@")
[ ${#models[@]} -gt 0 ] || models=(ox2 ox4 ox6 mtx2 mtx4)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
mkdir -p "$work/run"
chmod 700 "$work/run"
export HOME=$work XDG_CONFIG_HOME=$work/.config XDG_RUNTIME_DIR=$work/run
stub=$build/tools/tracelia-stub
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }
wait_for() { # command, seconds
  local end=$(($(date +%s) + $2))
  until eval "$1"; do
    [ "$(date +%s)" -lt "$end" ] || return 1
    sleep 0.05
  done
}

"$stub" --journal "$work/journal" >/dev/null 2>&1 &
pids+=($!)
printf '%-6s' model
for baud in 9600 19200 38400 57600; do printf '%14s' "$baud bit/s"; done
echo
for model in "${models[@]}"; do
  printf '%-6s' "$model"
  for baud in 9600 19200 38400 57600; do
    settings=$work/$model-$baud
    mkdir -p "$settings"
    cp "$source/app/kovalt.ini" "$settings/"
    "$build/app/kovalt" --settings "$settings" --simulate "$model" --baud "$baud" >/dev/null 2>&1 &
    pid=$!
    wait_for "[ -S '$work/run/kovalt-dde/kovalt.ServeurDDE' ]" 10
    sleep 1 # the first connection is over
    touch "$work/journal"
    before=$(grep -c 'CLIP|ADD' "$work/journal" || true)
    "$stub" --send kovalt ServeurDDE GETDATA >/dev/null 2>&1
    t0=$(now_ms) # the program has the request: the acquisition runs
    wait_for "[ \$(grep -c 'CLIP|ADD' '$work/journal') -gt $before ]" 300
    recu=$(grep 'CLIP|ADD' "$work/journal" | tail -1 | grep -o '"recu":[0-9]*' | cut -d: -f2)
    printf '%12.1f s' "$(awk "BEGIN{print ($recu - $t0) / 1000}")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    wait_for "[ ! -S '$work/run/kovalt-dde/kovalt.ServeurDDE' ]" 10 || rm -f "$work/run/kovalt-dde/kovalt.ServeurDDE"
  done
  echo
done
"$stub" --send tracelia ServeurDDE 'STUB|QUIT' >/dev/null 2>&1 || true
