#!/usr/bin/env bash
# Fails when a folder includes a header of a folder above it in the layering (platform lowest, home highest) and
# the pair is not in scripts/include-allow.txt, the upward pairs that exist today; each new one is printed with
# its file and line. An allowed pair that no include uses any more is named, so its line can go (not a failure).
# The station, the app runner, the tests and the benchmarks sit outside the layering: they may include any folder,
# and no layered folder may include them. A generated protobuf header belongs to the folder of its schema.
set -euo pipefail
cd "$(dirname "$0")/.."

ORDER="platform foundation skin widgets net quote_protocol startup shell quotes charts stock_detail watchlist search
web news f10 new_shares account me messages home"
OUTSIDE="station app tests bench"

protos=$(git ls-files '*.proto' | awk -F/ '{ name = $NF; sub(/\.proto$/, ".pb.h", name); print name, $1 }')

git ls-files -z -- '*.h' '*.cpp' | xargs -0 grep -H -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
  awk -v order="$ORDER" -v outside="$OUTSIDE" -v protos="$protos" '
    BEGIN {
      n = split(order, names, /[[:space:]]+/)
      for (i = 1; i <= n; i++) rank[names[i]] = i
      split(outside, out, /[[:space:]]+/)
      for (i in out) isOutside[out[i]] = 1
      m = split(protos, p, /\n/)
      for (i = 1; i <= m; i++) { split(p[i], f, " "); protoFolder[f[1]] = f[2] }
      while ((getline line < "scripts/include-allow.txt") > 0) {
        sub(/#.*/, "", line)
        if (split(line, pair, " ") == 2) allowed[pair[1] " " pair[2]] = 1
      }
      bad = 0
    }
    {
      # file:line:#include "path"
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      lineNo = rest; sub(/:.*/, "", lineNo)
      header = rest; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
      from = file; sub(/\/.*/, "", from)
      if (!(from in rank)) next
      to = header
      if (index(header, "/") == 0) {
        if (!(header in protoFolder)) next
        to = protoFolder[header]
      } else sub(/\/.*/, "", to)
      if (to in isOutside) {
        printf "%s:%s: %s includes %s, which sits outside the app\n", file, lineNo, from, header
        bad = 1
      } else if ((to in rank) && rank[to] > rank[from]) {
        used[from " " to] = 1
        if (!((from " " to) in allowed)) {
          printf "%s:%s: %s includes %s from %s, a folder above it (new upward pair %s -> %s)\n", file, lineNo, from, header, to, from, to
          bad = 1
        }
      }
    }
    END {
      for (kept in allowed)
        if (!(kept in used)) printf "scripts/include-allow.txt: no include goes \"%s\" any more: drop the line\n", kept
      exit bad
    }'
