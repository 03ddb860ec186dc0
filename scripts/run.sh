#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
if [[ ! -x build/Tarvenhold/tarvenhold ]]; then
    echo "Built build/Tarvenhold; the main program is not part of the build yet."
    exit 0
fi
exec build/Tarvenhold/tarvenhold "$@"
