#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests into build/ (the "default"
# preset) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default
