#!/usr/bin/env bash
# Retakes the screenshots of the README and of the AppStream metadata into docs/, from the
# shipped data, each under its own Xvfb screen with a fresh data folder.
#
#   tools/prendre_captures.sh [NAME...]      (all of them when no name is given)
#
# Needs the build of ./scripts/run.sh (build/), xvfb and xauth (Debian packages xvfb,
# xauth). The coloured paste into a browser, docs/collage-html-chromium.png, is not one of
# them: it needs a browser and a real paste.
set -euo pipefail

RACINE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CONSTRUCTION="$RACINE/build"

# NAME  screen size  (the main window and the full-screen windows take the whole screen)
CAPTURES=(
  "liste-groupee 1300x700"
  "test-mot 1300x700"
  "recherche-mot 1920x1080"
  "statistiques-fr 1920x1080"
  "codage-fr 1920x1080"
  "jeu 1600x900"
  "tableau-periodique-fr 1920x1080"
  "composes 1600x900"
  "a-propos-es 1920x1080"
)

cmake --build "$CONSTRUCTION" --target zorvane-capture
DONNEES="$(mktemp -d)"
trap 'rm -rf "$DONNEES"' EXIT

for ligne in "${CAPTURES[@]}"; do
  read -r nom taille <<<"$ligne"
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$nom"; then
    continue
  fi
  rm -rf "${DONNEES:?}"/*
  # A fresh data folder each time: the user's copies are made from the shipped files.
  XDG_DATA_HOME="$DONNEES" HOME="$DONNEES" LANG=C.UTF-8 \
    xvfb-run -a -s "-screen 0 ${taille}x24" \
    "$CONSTRUCTION/bin/zorvane-capture" "$nom" "$RACINE/docs/capture-$nom.png"
  echo "docs/capture-$nom.png"
done
