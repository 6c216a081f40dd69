#!/usr/bin/env bash
# Checks every tracked C++ file against the root .clang-format and lists the ones that
# differ; exits non-zero when any does. To fix them: tools/check-format.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" > /dev/null; then
    echo "check-format: $clang_format not found; tools/install-deps.sh installs it" >&2
    exit 2
fi

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.h.in')
if [ ${#files[@]} -eq 0 ]; then
    echo "check-format: no C++ files tracked here" >&2
    exit 2
fi

if [ "${1:-}" = "--fix" ]; then
    "$clang_format" -i "${files[@]}"
    exit 0
fi
"$clang_format" --dry-run --Werror "${files[@]}"
echo "check-format: ${#files[@]} files match .clang-format"
