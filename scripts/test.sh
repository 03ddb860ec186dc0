#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless. Extra arguments go to
# ctest, e.g. scripts/test.sh -L link
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" "$@"
