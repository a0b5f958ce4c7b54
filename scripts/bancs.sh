#!/usr/bin/env bash
# Installs what the benchmarks need (the Debian word lists among them), builds them in
# build-bench/ and runs the whole-process comparison. The Google Benchmark programs are then
# in build-bench/bin/ (bench_*).
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
installer_paquets "${PAQUETS[@]}" "${PAQUETS_BANCS[@]}"
BANCS="$RACINE/build-bench"
if [ ! -f "$BANCS/build.ninja" ]; then
  cmake -S "$RACINE" -B "$BANCS" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVANE_BENCH=ON \
    -DZORVANE_TESTS=OFF
fi
cmake --build "$BANCS"
"$RACINE/bench/comparer_cli.sh" /usr/share/dict/french "$BANCS"
