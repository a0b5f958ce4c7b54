#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zorvane.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"
installer_paquets "${PAQUETS[@]}"
construire
exec "$CONSTRUCTION/bin/zorvane" "$@"
