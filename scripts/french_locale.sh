#!/usr/bin/env bash
# Makes the fr_FR.UTF-8 locale available without changing the system: when
# it is not installed, compiles it into DIR and prints the LOCPATH to export.
# Usage: eval "$(scripts/french_locale.sh DIR)"
set -euo pipefail
dir=$1
if locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
  exit 0
fi
if [ ! -f "$dir/fr_FR.UTF-8/LC_NUMERIC" ]; then
  mkdir -p "$dir"
  # localedef warns about harmless details of the source files; the result
  # is checked below.
  localedef -i fr_FR -f UTF-8 "$dir/fr_FR.UTF-8" >/dev/null 2>&1 || true
fi
if [ ! -f "$dir/fr_FR.UTF-8/LC_NUMERIC" ]; then
  echo "Impossible de créer la locale fr_FR.UTF-8 (paquet locales)" >&2
  exit 1
fi
printf 'export LOCPATH=%q\n' "$(cd "$dir" && pwd)"
