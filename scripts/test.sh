#!/usr/bin/env bash
# The whole check, each pass timed: the C++ files against .clang-format; every
# test as built, in the C locale; every test again under AddressSanitizer and
# UndefinedBehaviorSanitizer in the French locale our users have (decimal
# comma), generated here when the system lacks it; the tests of the serial
# line, the simulator (its own thread), the generator and the acquisition
# under ThreadSanitizer. A compiler warning fails every build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

francais=$(scripts/french_locale.sh build/locale)
eval "$francais"

passe() {
  local nom=$1 debut=$SECONDS
  shift
  "$@"
  echo "== $nom : $((SECONDS - debut)) s"
}

tels_que_construits() {
  scripts/build.sh build -DKOVALT_WERROR=ON -DKOVALT_BENCH=ON -DKOVALT_TESTS=ON
  (cd build && LANG=C.UTF-8 LC_ALL=C.UTF-8 ctest --output-on-failure -j "${KOVALT_JOBS:-$(nproc)}" --timeout 300)
}

sous_asan() {
  scripts/build.sh build-asan -DKOVALT_WERROR=ON -DKOVALT_SANITIZE=ON -DKOVALT_BENCH=OFF
  (cd build-asan && LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 ctest --output-on-failure -j "${KOVALT_JOBS:-$(nproc)}" --timeout 600)
}

sous_tsan() {
  scripts/build.sh build-tsan -DKOVALT_WERROR=ON -DKOVALT_TSAN=ON -DKOVALT_BENCH=OFF \
    -- link_tests sim_tests gen_tests acquisition_tests
  (cd build-tsan && LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 \
     ctest --output-on-failure -j "${KOVALT_JOBS:-$(nproc)}" --timeout 600 -L '^(link|sim|gen|acquisition)$')
}

passe "format" scripts/format_check.sh
passe "tests" tels_que_construits
passe "tests sous ASan/UBSan" sous_asan
passe "tests sous TSan" sous_tsan
echo "== total : $SECONDS s"
