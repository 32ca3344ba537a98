#!/usr/bin/env bash
# Quick checks of the committed sources, run by scripts/test.sh before it builds: every C++ file formatted by
# .clang-format, no new include from a folder into one above it, and an SVG source for every drawn image.
# Each failing check prints what it found and how to mend it.
set -euo pipefail
cd "$(dirname "$0")/.."

failed=()
report=$(mktemp)
trap 'rm -f "$report"' EXIT

# Contents found formatted before, by the formatter's version and rules: a second run formats only what changed.
rules=$( (clang-format --version && cat .clang-format) | sha1sum | cut -c1-12)
formatted=$(git rev-parse --git-path "gates-formatted-$rules")
touch "$formatted"
sources=$(git ls-files -- '*.h' '*.cpp')
hashes=$(git hash-object --stdin-paths <<<"$sources")
unchecked=$(paste -d ' ' <(echo "$hashes") <(echo "$sources") | awk 'FILENAME != "-" { seen[$1] = 1; next }
  !($1 in seen) { sub(/^[^ ]* /, ""); print }' "$formatted" - || true)
if [ -n "$unchecked" ] &&
  ! tr '\n' '\0' <<<"$unchecked" | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror 2>"$report"; then
  cat "$report" >&2
  files=$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*clang-format.*/\1/p' "$report" | sort -u)
  failed+=("format: clang-format -i $(tr '\n' ' ' <<<"$files")")
  # Only the files clang-format named are unformatted; when it named none, it failed otherwise, and none counts.
  if [ -n "$files" ]; then unchecked=$(grep -v -x -F -f <(echo "$files") <<<"$unchecked" || true); else unchecked=; fi
fi
if [ -n "$unchecked" ]; then git hash-object --stdin-paths <<<"$unchecked" >>"$formatted"; fi
if ! bash scripts/check-includes.sh; then
  failed+=("include direction: include the header from the .cpp file and declare the type in the header; where the \
lower folder must see the whole type, add the pair to scripts/include-allow.txt")
fi
if ! bash scripts/render-icons.sh --check; then
  failed+=("image sources: commit the SVG beside the image (scripts/render-icons.sh NAME.svg renders it)")
fi

if [ ${#failed[@]} -gt 0 ]; then
  printf '\ngates failed:\n' >&2
  printf '  %s\n' "${failed[@]}" >&2
  exit 1
fi
