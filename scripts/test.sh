#!/usr/bin/env bash
# Builds and runs the whole test suite twice: as built in the C locale, then
# under AddressSanitizer and UndefinedBehaviorSanitizer in the French locale
# our users have (decimal comma), generated here when the system lacks it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

francais=$(scripts/french_locale.sh build/locale)
eval "$francais"

scripts/build.sh build -DKOVALT_BENCH=ON -DKOVALT_TESTS=ON
(cd build && LANG=C.UTF-8 LC_ALL=C.UTF-8 ctest --output-on-failure -j "$(nproc)" --timeout 300)

scripts/build.sh build-asan -DKOVALT_SANITIZE=ON -DKOVALT_BENCH=OFF
(cd build-asan && LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 ctest --output-on-failure -j "$(nproc)" --timeout 600)
