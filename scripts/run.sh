#!/usr/bin/env bash
# Installs what is missing, builds the program and the shipped files it reads (not the
# tests: test.sh builds those), and starts Zorvane.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
installer_paquets "${PAQUETS[@]}"
construire zorvane cache_usine
exec "$CONSTRUCTION/bin/zorvane" "$@"
