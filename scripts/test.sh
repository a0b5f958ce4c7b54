#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
installer_paquets "${PAQUETS[@]}"
# The sources follow .clang-format; the build's warnings are errors (see CMakeLists.txt).
"$RACINE/tools/verifier_format.sh"
construire
cd "$CONSTRUCTION"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"

# The core and command-line tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build of their own (about a minute on a machine of 15 cores).
ASAN="$RACINE/build-asan"
if [ ! -f "$ASAN/build.ninja" ]; then
  cmake -S "$RACINE" -B "$ASAN" -G Ninja -DZORVANE_GUI=OFF -DZORVANE_SANITIZE=ON
fi
cmake --build "$ASAN" --target tests_core tests_cli
cd "$ASAN"
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure -j "$(nproc)" "$@"

# The interface and io tests under the same sanitizers, in a build of their own with the
# interface, building only those test programs (about two minutes from scratch on a machine
# of 15 cores, the tests themselves a quarter of a minute).
ASAN_UI="$RACINE/build-asan-ui"
if [ ! -f "$ASAN_UI/build.ninja" ]; then
  cmake -S "$RACINE" -B "$ASAN_UI" -G Ninja -DZORVANE_SANITIZE=ON
fi
cmake --build "$ASAN_UI" --target tests_interface
cd "$ASAN_UI"
QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --output-on-failure -j "$(nproc)" -L 'ui|io' "$@"

# Every fuzz target once over its committed corpus, under the sanitizers (clang, libFuzzer).
# tools/fuzz.sh runs them for longer.
FUZZ="$RACINE/build-fuzz"
if [ ! -f "$FUZZ/build.ninja" ]; then
  cmake -S "$RACINE" -B "$FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZORVANE_FUZZ=ON -DZORVANE_TESTS=OFF
fi
cmake --build "$FUZZ" --target fuzz
cd "$FUZZ"
ctest --output-on-failure -j "$(nproc)" -L fuzz
