#!/usr/bin/env bash
# Checks that the C++ sources of the tree follow .clang-format; changes nothing.
# Usage: tools/verifier_format.sh [file…]   (default: every tracked .h and .cpp)
# Exits 1 and lists the files that clang-format would change, with their diff.
set -euo pipefail
cd "$(dirname "$0")/.."

FORMATEUR="${CLANG_FORMAT:-clang-format}"
if ! command -v "$FORMATEUR" >/dev/null; then
  echo "clang-format is missing (Debian package clang-format)" >&2
  exit 2
fi

if [ $# -gt 0 ]; then
  fichiers=("$@")
else
  mapfile -t fichiers < <(git ls-files '*.h' '*.cpp')
fi

ecarts=0
for f in "${fichiers[@]}"; do
  if ! diff -u --label "$f" --label "$f (clang-format)" "$f" <("$FORMATEUR" --style=file "$f"); then
    ecarts=$((ecarts + 1))
  fi
done

if [ "$ecarts" -gt 0 ]; then
  echo "$ecarts file(s) do not follow .clang-format" >&2
  exit 1
fi
echo "${#fichiers[@]} file(s) follow .clang-format"
