#!/usr/bin/env bash
# Runs every fuzz target for a while on all cores, for deeper runs than CI's pass over the
# corpora. Usage: tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# New inputs go to build-fuzz/corpus-travail/<target>, crashes to build-fuzz/crashes/<target>;
# add any crash input to tests/fuzz/corpus/<target>/ once it is fixed.
set -euo pipefail
RACINE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CONSTRUCTION="$RACINE/build-fuzz"
DUREE="${1:-600}"
shift || true

if [ ! -f "$CONSTRUCTION/build.ninja" ]; then
  CXX=clang++ cmake -S "$RACINE" -B "$CONSTRUCTION" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZORVANE_FUZZ=ON -DZORVANE_TESTS=OFF
fi
cmake --build "$CONSTRUCTION" --target fuzz

if [ $# -gt 0 ]; then
  cibles=("$@")
else
  cibles=()
  for f in "$RACINE"/tests/fuzz/fuzz_*.cpp; do
    n="$(basename "$f" .cpp)"
    cibles+=("${n#fuzz_}")
  done
fi
# The cores are shared out between the targets, which run side by side.
coeurs="$(nproc)"
par_cible=$(( coeurs / ${#cibles[@]} ))
[ "$par_cible" -ge 1 ] || par_cible=1

for c in "${cibles[@]}"; do
  travail="$CONSTRUCTION/corpus-travail/$c"
  plantages="$CONSTRUCTION/crashes/$c"
  mkdir -p "$travail" "$plantages"
  (
    cd "$plantages"
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$CONSTRUCTION/bin/fuzz_$c" -max_total_time="$DUREE" -max_len=65536 \
      -fork="$par_cible" -ignore_crashes=1 -artifact_prefix="$plantages/" \
      "$travail" "$RACINE/tests/fuzz/corpus/$c" > "$CONSTRUCTION/fuzz_$c.log" 2>&1
    echo "$c: $(grep -Eo '#[0-9]+' "$CONSTRUCTION/fuzz_$c.log" | tail -1 | tr -d '#') runs," \
         "$(find "$plantages" -type f | wc -l) crash input(s)"
  ) &
done
wait
