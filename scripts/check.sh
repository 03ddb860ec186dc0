#!/usr/bin/env bash
# The habits the project checks before its tests: every tracked C++ source is formatted as
# .clang-format says (a dry run: nothing is changed), and the whole build has no warning.
# It builds into build/ as scripts/test.sh does, so the tests run afterwards reuse that build;
# build/ stays configured with warnings as errors (cmake -B build -DTARVENHOLD_WERROR=OFF
# turns them back into warnings).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --check

echo "Checking the format of the tracked C++ sources"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "Building with warnings as errors"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVENHOLD_WERROR=ON >/dev/null
cmake --build build --parallel "$(nproc)"
