#!/usr/bin/env bash
# Checks that every program of a Debian package was built hardened: bound
# at load (BIND_NOW), read-only relocations, position independent; and that
# the build fortified the C library's calls. The programs share one set of
# flags, and a program whose calls need no check shows none, so fortification
# is read from the package as a whole.
# Usage: scripts/check_hardening.sh PACKAGE.deb
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$1" "$work"
status=0 fortified=0
for program in "$work"/usr/bin/*; do
  name=${program#"$work"}
  # Read whole before grep: a grep -q that stops early would fail the pipe.
  dynamic=$(readelf -d "$program") segments=$(readelf -lW "$program")
  header=$(readelf -hW "$program") symbols=$(readelf --dyn-syms -W "$program")
  missing=()
  grep -qE 'FLAGS.*\bNOW\b' <<<"$dynamic" || missing+=(bindnow)
  grep -q GNU_RELRO <<<"$segments" || missing+=(relro)
  grep -q 'DYN (' <<<"$header" || missing+=(pie)
  grep -qE '__[a-z_]+_chk@' <<<"$symbols" && fortified=1
  if [ ${#missing[@]} -gt 0 ]; then
    echo "$name : sans ${missing[*]}" >&2
    status=1
  fi
done
if [ $fortified -eq 0 ]; then
  echo "aucun programme n'appelle de fonction vérifiée (_FORTIFY_SOURCE absent)" >&2
  status=1
fi
[ $status -eq 0 ] && echo "durcissement : bindnow, relro et pie partout, fonctions vérifiées"
exit $status
