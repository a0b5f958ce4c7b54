#!/usr/bin/env bash
# Builds the Debian package in build-deb/: a build of its own without the tests, installed
# under /usr by CPack. Prints the path of the .deb.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
installer_paquets "${PAQUETS[@]}"
PAQUET="$RACINE/build-deb"
# Debian's hardening flags (stack protector, fortified functions, read-only relocations
# bound at start-up), as a package built by the distribution would have them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
if [ ! -f "$PAQUET/build.ninja" ]; then
  cmake -S "$RACINE" -B "$PAQUET" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVANE_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" "$@"
fi
cmake --build "$PAQUET"
cd "$PAQUET"
rm -f zorvane_*.deb
cpack -G DEB
ls "$PAQUET"/zorvane_*.deb
