#!/usr/bin/env bash
# Builds and runs the whole test suite twice: as built, then under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

scripts/build.sh build -DKOVALT_BENCH=ON -DKOVALT_TESTS=ON
(cd build && ctest --output-on-failure -j "$(nproc)" --timeout 300)

scripts/build.sh build-asan -DKOVALT_SANITIZE=ON -DKOVALT_BENCH=OFF
(cd build-asan && ctest --output-on-failure -j "$(nproc)" --timeout 600)
