#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/deps.sh [run|package|test]
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-serialport-dev qt6-svg-dev
          qt6-translations-l10n qt6-qpa-plugins libqt6svg6 fonts-crosextra-carlito libeigen3-dev)
case "${1:-run}" in
  package) packages+=(dpkg-dev file) ;;
  # The package test builds the package, unpacks it and validates its
  # desktop entry and AppStream metadata.
  test) packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xclip locales libc-l10n
                   dpkg-dev file desktop-file-utils appstream clang-format poppler-utils) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installation des paquets manquants : ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
