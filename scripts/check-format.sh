#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted by .clang-format; with --fix,
# formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format || command -v clang-format-14)
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    "$format" -i "${files[@]}"
    exit 0
fi
if ! "$format" --dry-run -Werror "${files[@]}"; then
    echo "Not formatted as .clang-format says: bash scripts/check-format.sh --fix formats them."
    exit 1
fi
echo "Formatting: every file as .clang-format says"
