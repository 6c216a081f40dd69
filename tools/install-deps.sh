#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the game and the tests need, when any
# of them is missing. Uses sudo when not run as root. With --fuzz it also installs clang
# and its libFuzzer runtime, which only the "fuzz" preset (tools/fuzz.sh) needs.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    # Faster rebuilds (used when installed) and the format check of CI.
    ccache clang-format
    qt6-base-dev qt6-svg-dev qt6-qpa-plugins libqt6svg6 libqt6sql6-sqlite
    # The Progress page's chart.
    qt6-charts-dev
    libsdl2-mixer-dev
    libzip-dev
    fonts-comic-neue
    libbenchmark-dev
    desktop-file-utils appstream shared-mime-info
    lintian dpkg-dev file
    # The voice that records word families, and the tests of it (CTest label "voice").
    festival festvox-us-slt-hts espeak-ng sox lame
    util-linux
    # The folder-layers check (CTest "layers") and the accessibility test are Python.
    python3
    # The accessibility test (CTest label "a11y"): a private D-Bus session, the AT-SPI
    # bus and its Python client, and an X server of its own.
    at-spi2-core python3-pyatspi dbus xvfb xauth
)
if [ "${1:-}" = "--fuzz" ]; then
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
