#!/usr/bin/env bash
# Builds and runs every benchmark; each reports against its baseline in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh build -DKOVALT_BENCH=ON -DKOVALT_TESTS=ON
export QT_QPA_PLATFORM=offscreen
for b in build/bench/bench_*; do
  # The build puts its generated-code folders beside the programs.
  [[ -f $b && -x $b ]] || continue
  "$b" --benchmark_counters_tabular=true
done
bash bench/startup.sh build
