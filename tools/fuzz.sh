#!/usr/bin/env bash
# Runs every fuzz target for a while, for deeper runs than CI's pass over the corpora.
# Usage: [ZORVANE_FUZZ_COEURS=N] tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# At most N cores are used (all of them by default): the targets run side by side, N at a
# time, sharing the cores out between them. New inputs go to build-fuzz/corpus-travail/<target>,
# crashes to build-fuzz/crashes/<target>; add any crash input to tests/fuzz/corpus/<target>/
# once it is fixed.
set -euo pipefail
RACINE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CONSTRUCTION="$RACINE/build-fuzz"
DUREE="${1:-600}"
shift || true
COEURS="${ZORVANE_FUZZ_COEURS:-$(nproc)}"
[ "$COEURS" -ge 1 ] || COEURS=1

if [ ! -f "$CONSTRUCTION/build.ninja" ]; then
  CXX=clang++ cmake -S "$RACINE" -B "$CONSTRUCTION" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZORVANE_FUZZ=ON -DZORVANE_TESTS=OFF
fi
cmake --build "$CONSTRUCTION" --target fuzz -j "$COEURS"

if [ $# -gt 0 ]; then
  cibles=("$@")
else
  cibles=()
  for f in "$RACINE"/tests/fuzz/fuzz_*.cpp; do
    n="$(basename "$f" .cpp)"
    [ -x "$CONSTRUCTION/bin/$n" ] && cibles+=("${n#fuzz_}")
  done
fi

lancer() { # target, workers
  local c="$1" travail="$CONSTRUCTION/corpus-travail/$1" plantages="$CONSTRUCTION/crashes/$1"
  local journal="$CONSTRUCTION/fuzz_$1.log"
  mkdir -p "$travail" "$plantages"
  (
    cd "$plantages"
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$CONSTRUCTION/bin/fuzz_$c" -max_total_time="$DUREE" -max_len=65536 \
      -fork="$2" -ignore_crashes=1 -artifact_prefix="$plantages/" \
      "$travail" "$RACINE/tests/fuzz/corpus/$c" > "$journal" 2>&1 || true
    echo "$c: $(grep -Eo '^#[0-9]+' "$journal" | tail -1 | tr -d '#') runs on $2 core(s)," \
         "$(find "$plantages" -type f | wc -l) crash input(s)," \
         "oom/timeout/crash $(grep -Eo 'oom/timeout/crash: [0-9/]+' "$journal" | tail -1 | cut -d' ' -f2)"
  ) &
}

# Waves of at most COEURS targets; each target of a wave gets an equal share of the cores.
for ((debut = 0; debut < ${#cibles[@]}; debut += COEURS)); do
  vague=("${cibles[@]:debut:COEURS}")
  par_cible=$(( COEURS / ${#vague[@]} ))
  for c in "${vague[@]}"; do
    lancer "$c" "$par_cible"
  done
  wait
done
