#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
installer_paquets "${PAQUETS[@]}"
construire
cd "$CONSTRUCTION"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
