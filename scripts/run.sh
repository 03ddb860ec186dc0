#!/usr/bin/env bash
# Installs what is missing, builds what the program needs (not the tests), and starts it
# from its installation folder (build/Tarvenhold, the base folder: Projects is created there
# at the first start). scripts/test.sh builds the rest into the same build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh --product
exec build/Tarvenhold/tarvenhold "$@"
