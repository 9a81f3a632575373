#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what the committed .clang-format
# makes of it, and names those files. The whole tree is kept formatted, so every
# file is checked: on a fresh clone there is no base to compare with anyway.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "Contrôle de format impossible : $PWD n'est pas un dépôt git." >&2
  exit 1
fi

rapport=$(git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror 2>&1) && exit 0
mal_formes=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$rapport" | sort -u)
if [ -z "$mal_formes" ]; then
  echo "$rapport" >&2
else
  echo "Fichiers C++ non conformes à .clang-format (clang-format -i FICHIER les corrige) :" >&2
  sed 's/^/  /' <<<"$mal_formes" >&2
fi
exit 1
