#!/usr/bin/env bash
# Quick checks of the committed sources, run by scripts/test.sh before it builds: every C++ file formatted by
# .clang-format, no new include from a folder into one above it, and an SVG source for every drawn image.
set -euo pipefail
cd "$(dirname "$0")/.."

failed=()
if ! git ls-files -z -- '*.h' '*.cpp' | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror; then
  failed+=("format (clang-format -i FILE)")
fi
bash scripts/check-includes.sh || failed+=("include direction (scripts/check-includes.sh)")
bash scripts/render-icons.sh --check || failed+=("image sources (scripts/render-icons.sh)")

if [ ${#failed[@]} -gt 0 ]; then
  printf 'gates: failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
