#!/usr/bin/env bash
# Builds the Debian package kovalt_<version>_amd64.deb in the repository's
# folder, from a release build of its own with Debian's hardening flags,
# checks that its programs carry them, then has lintian check it when
# lintian is installed. Install it with: sudo apt install ./kovalt_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
# As Debian builds its own packages (hardening=+all: bindnow and PIE on top
# of the defaults, fortified functions, stack protector, read-only
# relocations). CMake reads no CPPFLAGS: the preprocessor's flags go with
# the compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
scripts/build.sh build-package -DCMAKE_BUILD_TYPE=Release -DKOVALT_TESTS=OFF -DKOVALT_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)"
rm -rf build-package/deb
(cd build-package && cpack -G DEB -B "$PWD/deb" >/dev/null)
deb=$(ls build-package/deb/kovalt_*_amd64.deb)
scripts/check_hardening.sh "$deb"
cp "$deb" .
echo "Paquet : $PWD/$(basename "$deb")"
if command -v lintian >/dev/null; then
  lintian "$(basename "$deb")"
  echo "lintian : aucune erreur"
fi
