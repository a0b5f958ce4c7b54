#!/usr/bin/env bash
# Installs the build into a temporary prefix, as the package does, and checks the install:
# both programs run from there and find the shipped files in <prefix>/share/zorvane, and
# the menu entry, metadata, icons, manual pages and copyright are where the desktop looks.
#
#   verifier_installation.sh BUILD_FOLDER APPLICATION_ID VERSION
#
# desktop-file-validate and appstreamcli check the entry and the metadata when installed.
set -euo pipefail

construction=$1 id=$2 version=$3
prefixe="$(mktemp -d)"
trap 'rm -rf "$prefixe"' EXIT
echec() {
  echo "ÉCHEC : $*" >&2
  exit 1
}

cmake --install "$construction" --prefix "$prefixe" > /dev/null

[ "$("$prefixe/bin/zorvane-cli" --version)" = "zorvane-cli $version" ] || echec "zorvane-cli --version"
[ "$("$prefixe/bin/zorvane" --version)" = "zorvane $version" ] || echec "zorvane --version"

# The results workbook of the shipped French dictionary: the user's copy is made from the
# installed file.
donnees="$prefixe/donnees"
HOME="$prefixe" XDG_DATA_HOME="$donnees" "$prefixe/bin/zorvane-cli" exporter "$prefixe/r.xlsx" \
  || echec "zorvane-cli exporter depuis l'installation"
[ -s "$prefixe/r.xlsx" ] || echec "classeur vide"
cmp -s "$donnees/Zorvane/dictionaries/fr.txt" "$prefixe/share/zorvane/dictionaries/fr.txt" \
  || echec "copie du dictionnaire livré"
for langue in fr en es; do
  for mode in strict normalise; do
    [ -s "$prefixe/share/zorvane/cache_precalcule/${langue}_$mode.zca" ] \
      || echec "cache d'usine ${langue}_$mode absent"
  done
done

partage="$prefixe/share"
entree="$partage/applications/$id.desktop"
metadonnees="$partage/metainfo/$id.metainfo.xml"
[ -f "$entree" ] || echec "entrée de menu $entree absente"
[ -f "$metadonnees" ] || echec "métadonnées $metadonnees absentes"
grep -qx "Icon=$id" "$entree" || echec "Icon= de l'entrée de menu"
commande=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entree")
[ -x "$prefixe/bin/$commande" ] || echec "Exec=$commande n'est pas un programme installé"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metadonnees" \
  || echec "les métadonnées ne nomment pas l'entrée de menu"
for taille in 16 22 24 32 48 64 128 256 512; do
  icone="$partage/icons/hicolor/${taille}x$taille/apps/$id.png"
  [ -f "$icone" ] || echec "icône $taille absente"
  # The PNG header gives the width and height: bytes 16 to 23.
  [ "$(od -An -tu1 -j16 -N8 "$icone" | tr -s ' ')" = \
    " 0 0 $((taille >> 8)) $((taille & 255)) 0 0 $((taille >> 8)) $((taille & 255))" ] \
    || echec "icône $taille : pas de $taille × $taille pixels"
done
[ -f "$partage/icons/hicolor/scalable/apps/$id.svg" ] || echec "icône vectorielle absente"
for page in zorvane zorvane-cli; do
  gzip -t "$partage/man/man1/$page.1.gz" 2> /dev/null || echec "page de manuel $page"
done
[ -f "$partage/doc/zorvane/copyright" ] || echec "copyright absent"

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$entree" || echec "desktop-file-validate"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$metadonnees" > /dev/null || echec "appstreamcli validate"
fi
echo "installation conforme"
