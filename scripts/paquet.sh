#!/usr/bin/env bash
# Builds the Debian package in build-deb/: a build of its own without the tests, installed
# under /usr by CPack. Prints the path of the .deb.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
installer_paquets "${PAQUETS[@]}"
PAQUET="$RACINE/build-deb"
if [ ! -f "$PAQUET/build.ninja" ]; then
  cmake -S "$RACINE" -B "$PAQUET" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVANE_TESTS=OFF "$@"
fi
cmake --build "$PAQUET"
cd "$PAQUET"
rm -f zorvane_*.deb
cpack -G DEB
ls "$PAQUET"/zorvane_*.deb
