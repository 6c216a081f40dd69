#!/usr/bin/env bash
# Installs what is missing, builds the game into build/ (the "default" preset) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset default
cmake --build --preset default --target vantix-zorbel
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "vantix-zorbel: no display found (DISPLAY is not set); the game was built in build/ but cannot open a window here." >&2
    exit 1
fi
exec build/vantix-zorbel
