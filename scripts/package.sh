#!/usr/bin/env bash
# Builds the Debian package kovalt_<version>_amd64.deb in the repository's
# folder, from a release build of its own, then has lintian check it when
# lintian is installed. Install it with: sudo apt install ./kovalt_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
scripts/build.sh build-package -DCMAKE_BUILD_TYPE=Release -DKOVALT_TESTS=OFF -DKOVALT_BENCH=OFF
rm -rf build-package/deb
(cd build-package && cpack -G DEB -B "$PWD/deb" >/dev/null)
deb=$(ls build-package/deb/kovalt_*_amd64.deb)
cp "$deb" .
echo "Paquet : $PWD/$(basename "$deb")"
if command -v lintian >/dev/null; then
  lintian "$(basename "$deb")"
  echo "lintian : aucune erreur"
fi
