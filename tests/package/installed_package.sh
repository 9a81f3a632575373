#!/usr/bin/env bash
# The Debian package as a user gets it: built from the build tree with CPack,
# unpacked into a scratch root and started there on the simulator, offscreen,
# with an empty home. Its settings must land in the home, be kept from one
# start to the next, and never be written next to the program.
# Usage: installed_package.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
for tool in dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool absent (scripts/deps.sh test) : test ignoré"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "ÉCHEC : $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail cpack; }
deb=$(echo "$work"/deb/kovalt_*_amd64.deb)
version=$(dpkg-deb -f "$deb" Version)
[ "$(basename "$deb")" = "kovalt_${version}_amd64.deb" ] || fail "nom du paquet : $deb"
dpkg-deb -f "$deb" Depends | grep -q libqt6serialport6 || fail "dépendances non trouvées dans les binaires"
dpkg-deb -x "$deb" "$work/root"
usr=$work/root/usr

id=org.example.kovalt
desktop-file-validate "$usr/share/applications/$id.desktop" | { grep -v '^.*: hint:' || true; }
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "métadonnées AppStream"
for f in bin/kovalt-sim bin/kovalt-acq share/icons/hicolor/scalable/apps/$id.svg \
         share/man/man1/kovalt.1.gz share/man/man1/kovalt-sim.1.gz share/man/man1/kovalt-acq.1.gz; do
  [ -s "$usr/$f" ] || fail "$f absent"
done
for f in kovalt.ini kovalt.KV; do
  cmp -s "$usr/share/kovalt/$f" "$source/app/$f" || fail "share/kovalt/$f"
done
# One version everywhere: the program's (--version, the manual pages, the
# metadata, the change log) is the package's upstream part. The package
# sorts after the last release's 3.2, which dpkg takes for 3.02, so apt
# really installs it over that one.
upstream=${version%-*}
dpkg --compare-versions "$version" gt 3.2 || fail "version $version : pas plus récente que 3.2"
[ "$("$usr/bin/kovalt" --version)" = "kovalt $upstream" ] || fail "--version"
# Texts read whole before they are searched: under pipefail, a grep -q that
# stops at its match would fail the writer of a pipe.
for page in kovalt kovalt-sim kovalt-acq; do
  entete=$(zcat "$usr/share/man/man1/$page.1.gz")
  grep -qF "\"kovalt $upstream\"" <<<"${entete%%$'\n'*}" || fail "version de man $page"
done
metainfo=$(cat "$usr/share/metainfo/$id.metainfo.xml")
grep -qF "<release version=\"$upstream\"" <<<"$metainfo" || fail "version des métadonnées"
journal=$(zcat "$usr/share/doc/kovalt/changelog.Debian.gz")
grep -qF "kovalt ($version)" <<<"${journal%%$'\n'*}" || fail "version du journal des modifications"

# Every program of the package is named where users look for it.
voir_aussi=$(zcat "$usr/share/man/man1/kovalt.1.gz")
voir_aussi=${voir_aussi#*.SH VOIR AUSSI}
description=$(dpkg-deb -f "$deb" Description)
for b in kovalt-sim kovalt-acq; do
  grep -qF "<binary>$b</binary>" <<<"$metainfo" || fail "<provides> sans $b"
  grep -qF "${b/-/\\-}" <<<"$voir_aussi" || fail "man kovalt : VOIR AUSSI sans $b"
  grep -qF "$b" <<<"$description" || fail "description du paquet sans $b"
done
# The scripting guide comes with the package and sends its reader to
# nothing the package lacks: no file of the source tree.
for f in scripting.md host-link.md; do
  [ -s "$usr/share/doc/kovalt/$f" ] || fail "share/doc/kovalt/$f absent"
done
if grep -nE '(^|[^[:alnum:]/._-])(docs|tools|build|scripts)/' "$usr/share/doc/kovalt/scripting.md"; then
  fail "scripting.md renvoie à l'arbre des sources"
fi

home=$work/home
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
kovalt() {
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$work/run" \
    QT_QPA_PLATFORM=offscreen "$usr/bin/kovalt" "$@"
}
config=$home/.config/Kovalt

aide=$(kovalt --help)
for option in --simulate --settings --start-only --version --help; do
  grep -q -- "$option" <<<"$aide" || fail "--help ne cite pas $option"
done
grep -qF "$config/kovalt.ini" <<<"$aide" || fail "--help ne dit pas où sont les réglages"

kovalt --simulate ox2 --start-only >"$work/premier.log" 2>&1 || { cat "$work/premier.log"; fail "premier lancement"; }
grep -q "Oscilloscope simulé ox2" "$work/premier.log" || fail "simulateur absent"
for f in kovalt.ini kovalt.KV registry.conf; do [ -s "$config/$f" ] || fail "$f absent de $config"; done
grep -q '^NUMBER=' "$config/kovalt.ini" || fail "réglages non écrits à la fermeture"
grep -q '^\[Frequence\]' "$config/kovalt.ini" || fail "catalogue des mesures perdu"
[ "$(ls "$usr/bin")" = "$(printf 'kovalt\nkovalt-acq\nkovalt-sim')" ] || fail "fichiers écrits à côté du programme"

# The user's own copies are read, written back and never replaced by the
# shipped defaults.
sed -i 's/^Baud=.*/Baud=38400\r/' "$config/kovalt.ini"
printf '[Essai]\r\nGarde=1\r\n' >>"$config/kovalt.KV"
kovalt --simulate ox2 --start-only >"$work/second.log" 2>&1 || { cat "$work/second.log"; fail "second lancement"; }
grep -q '^Baud=38400' "$config/kovalt.ini" || fail "vitesse perdue au redémarrage"
grep -qF 'COM\Baud=38400' "$config/registry.conf" || fail "vitesse absente du registre"
grep -q '^Garde=1' "$config/kovalt.KV" || fail "kovalt.KV de l'utilisateur remplacé"
# The menu's demonstration runs the simulated instrument at 57 600 bit/s and
# leaves the speed the user saved as it was.
entree=$usr/share/applications/$id.desktop
grep -qx 'Name=Démonstration (oscilloscope simulé)' "$entree" || fail "action « Démonstration » absente"
demo=$(sed -n 's/^Exec=kovalt \(--simulate.*\)$/\1/p' "$entree")
[ -n "$demo" ] || fail "la démonstration ne lance pas l'oscilloscope simulé"
# shellcheck disable=SC2086 # the action's words, as the desktop splits them
kovalt $demo --start-only >"$work/demo.log" 2>&1 || { cat "$work/demo.log"; fail "démonstration"; }
grep -q ' à 57600 bit/s' "$work/demo.log" || fail "démonstration : $(cat "$work/demo.log")"
grep -q '^Baud=38400' "$config/kovalt.ini" || fail "la démonstration a changé la vitesse enregistrée"
[ "$(find "$work/root" -name 'kovalt.ini')" = "$usr/share/kovalt/kovalt.ini" ] ||
  fail "kovalt.ini écrit hors du dossier de l'utilisateur"
# The tool beside it reads the same settings, from a home of its own too:
# the shipped catalogue is there for its readings.
[ "$("$usr/bin/kovalt-acq" --version)" = "kovalt-acq $upstream" ] || fail "kovalt-acq --version"
acq_home=$work/acq-home
mkdir -p "$acq_home"
mesure=$(env -u XDG_CONFIG_HOME HOME="$acq_home" "$usr/bin/kovalt-acq" --simulate mtx2 \
  measure FREQ:1 AC:1) || fail "kovalt-acq measure installé"
grep -qP '^[0-9.E+-]+\t[0-9.E+-]+$' <<<"$mesure" || fail "kovalt-acq measure : $mesure"
[ -s "$acq_home/.config/Kovalt/kovalt.ini" ] || fail "kovalt-acq : réglages absents de son dossier"
[ "$(ls "$usr/bin")" = "$(printf 'kovalt\nkovalt-acq\nkovalt-sim')" ] ||
  fail "kovalt-acq a écrit à côté du programme"
# Its figure comes from the module the package installs, and the desktop
# knows the analysis files.
env -u XDG_CONFIG_HOME HOME="$acq_home" "$usr/bin/kovalt-acq" --simulate ox2 --baud 57600 \
  acquire -o "$work/figure.csv" --image "$work/figure.svg" >/dev/null 2>&1 || fail "kovalt-acq --image installé"
grep -q '<svg' "$work/figure.svg" || fail "kovalt-acq --image : pas de SVG"
dpkg-deb -f "$deb" Depends | grep -q libqt6printsupport6 || fail "impression absente des dépendances"
[ -s "$usr/share/mime/packages/$id.xml" ] || fail "types MIME absents"
echo "paquet $(basename "$deb") : installé, lancé, réglages dans $config"
