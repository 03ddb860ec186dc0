#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from its installation folder
# (build/Tarvenhold, the base folder: Projects is created there at the first start).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
exec build/Tarvenhold/tarvenhold "$@"
