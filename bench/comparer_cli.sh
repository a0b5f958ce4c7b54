#!/usr/bin/env bash
# Times `zorvane-cli analyser` as a whole process on a word list, next to the interpreted
# reference implementation in the same run, and reports medians, the ratio and peak memory.
# With the floors built (plancher_cli, in a build with -DZORVANE_BENCH=ON), it also times, side
# by side in one run: `analyser` against reading the list line by line and lower-casing it,
# and `coder` on a 1 MB text made from the list against reading, cutting and writing its words.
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

PLANCHER="$CONSTRUCTION/bin/plancher_cli"
if [ ! -x "$PLANCHER" ]; then
  exit 0
fi
# A 1 MB text of the list's words with punctuation and several kinds of white space, the same
# at every run.
python3 - "$LISTE" "$SORTIE/texte.txt" <<'PY'
import random, sys
random.seed(7)
mots = [l.strip() for l in open(sys.argv[1], encoding="utf-8") if l.strip()]
avant = ["", "", "", ",", ".", "\u00ab"]
apres = avant + ["\u00bb", "(", ")", "\u2026", "\u2014", "!", "'", '"<&>']
espaces = [" ", " ", " ", "\n", "\t", "  ", "\u00a0"]
morceaux, taille = [], 0
while taille < 1_000_000:
    m = random.choice(avant) + random.choice(mots) + random.choice(apres) + random.choice(espaces)
    morceaux.append(m)
    taille += len(m.encode())
open(sys.argv[2], "w", encoding="utf-8").write("".join(morceaux))
PY
hyperfine -N --warmup 3 --runs 30 --export-json "$SORTIE/plancher_analyser.json" \
  "$CLI analyser $LISTE" "$PLANCHER lignes $LISTE" --output=null > /dev/null
# Standard input needs a shell; both commands pay for it alike.
hyperfine --warmup 3 --runs 30 --export-json "$SORTIE/plancher_coder.json" \
  "$CLI coder < $SORTIE/texte.txt" "$PLANCHER mots < $SORTIE/texte.txt" --output=null > /dev/null
python3 - "$SORTIE/plancher_analyser.json" "$SORTIE/plancher_coder.json" <<'PY'
import json, sys
for fichier, nom in zip(sys.argv[1:], ["analyser", "coder (1 MB text)"]):
    outil, plancher = (r["median"] for r in json.load(open(fichier))["results"])
    print(f"zorvane-cli {nom} median: {outil * 1000:.1f} ms, floor {plancher * 1000:.1f} ms, "
          f"ratio {outil / plancher:.2f}x")
PY
