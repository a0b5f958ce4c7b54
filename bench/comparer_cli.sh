#!/usr/bin/env bash
# Times `zorvane-cli analyser` as a whole process on a word list, next to the interpreted
# reference implementation in the same run, and reports medians, the ratio and peak memory.
# Usage: bench/comparer_cli.sh [WORD_LIST] [BUILD_DIR]   (needs hyperfine and GNU time)
set -euo pipefail
ICI="$(cd "$(dirname "$0")" && pwd)"
LISTE="${1:-/usr/share/dict/french}"
CONSTRUCTION="${2:-$ICI/../build}"
CLI="$CONSTRUCTION/bin/zorvane-cli"
SORTIE="$(mktemp -d)"
trap 'rm -rf "$SORTIE"' EXIT

"$CLI" analyser "$LISTE" > "$SORTIE/cli.txt"
python3 "$ICI/reference_solver.py" "$LISTE" > "$SORTIE/reference.txt"
if ! cmp -s "$SORTIE/cli.txt" "$SORTIE/reference.txt"; then
  echo "outputs differ" >&2
  exit 1
fi
echo "same output: $(wc -l < "$SORTIE/cli.txt") decomposable words"

hyperfine -N --warmup 3 --runs 30 --export-json "$SORTIE/cli.json" \
  "$CLI analyser $LISTE" --output=null > /dev/null
hyperfine -N --warmup 1 --runs 5 --export-json "$SORTIE/ref.json" \
  "python3 $ICI/reference_solver.py $LISTE" --output=null > /dev/null

python3 - "$SORTIE/cli.json" "$SORTIE/ref.json" <<'PY'
import json, sys
cli = json.load(open(sys.argv[1]))["results"][0]["median"]
ref = json.load(open(sys.argv[2]))["results"][0]["median"]
print(f"zorvane-cli analyser median: {cli * 1000:.1f} ms")
print(f"reference (Python) median:   {ref * 1000:.0f} ms")
print(f"ratio: {ref / cli:.1f}x")
PY
/usr/bin/time -f "zorvane-cli peak memory: %M KB" "$CLI" analyser "$LISTE" > /dev/null
