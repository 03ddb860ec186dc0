#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, and only those that are missing.
#   scripts/deps.sh          what building and running the program needs
#   scripts/deps.sh --test      that, and what the tests need as well
#   scripts/deps.sh --check     that, and what scripts/check.sh needs as well
#   scripts/deps.sh --sanitize  what the tests need, and clang with its sanitizers
#   scripts/deps.sh --fuzz      what building needs, and clang with libFuzzer for scripts/fuzz.sh
set -euo pipefail

packages=(
    g++ make cmake pkg-config
    qt6-base-dev qt6-serialport-dev qt6-charts-dev libqt6opengl6-dev qt6-multimedia-dev
    qt6-tools-dev qt6-tools-dev-tools qt6-svg-dev libqt6svg6 libxkbcommon-dev
    libxlsxwriter-dev libgtest-dev fonts-liberation2 qt6-translations-l10n
)
if [[ "${1:-}" == "--test" || "${1:-}" == "--sanitize" ]]; then
    packages+=(poppler-utils unzip xvfb xauth)
fi
if [[ "${1:-}" == "--sanitize" || "${1:-}" == "--fuzz" ]]; then
    packages+=(clang libclang-rt-14-dev llvm)
fi
if [[ "${1:-}" == "--check" ]]; then
    packages+=(clang-format git)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
