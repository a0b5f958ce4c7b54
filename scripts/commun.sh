# Shared by run.sh and test.sh: installs the Debian packages that are missing,
# then configures the project in build/ and builds what the script needs.
set -euo pipefail

RACINE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
CONSTRUCTION="$RACINE/build"

PAQUETS=(
  build-essential cmake ninja-build pkg-config libcli11-dev clang clang-format libclang-rt-14-dev
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libicu-dev libssl-dev libxlsxwriter-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  fonts-dejavu-core fonts-noto-color-emoji fonts-noto-cjk poppler-utils
)

# What the benchmarks need besides: the Debian word lists they measure on, the whole-process
# timer and GNU time for peak memory. The tests never use them.
PAQUETS_BANCS=(wfrench wamerican wspanish hyperfine time)

installer_paquets() {
  local manquants=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      manquants+=("$p")
    fi
  done
  if [ ${#manquants[@]} -eq 0 ]; then
    return
  fi
  echo "Installing: ${manquants[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${manquants[@]}"
}

# construire [TARGET...]: configures build/ once, then builds the given targets (everything
# when none is given).
construire() {
  if [ ! -f "$CONSTRUCTION/build.ninja" ]; then
    cmake -S "$RACINE" -B "$CONSTRUCTION" -G Ninja -DCMAKE_BUILD_TYPE=Release
  fi
  local cibles=()
  for cible in "$@"; do
    cibles+=(--target "$cible")
  done
  cmake --build "$CONSTRUCTION" "${cibles[@]}"
}
