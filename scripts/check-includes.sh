#!/usr/bin/env bash
# Fails when a unit includes a header of a unit above it in the layering (platform lowest, the app's assembly highest)
# and the pair is not in scripts/include-allow.txt, the upward pairs that exist today; each new one is printed with
# its file and line. An allowed pair that no include uses any more is named, so its line can go (not a failure).
# A unit is a subsystem folder or a sub-folder listed in ORDER; a file belongs to the longest listed unit its path
# starts with, so a sub-folder that is not listed belongs to its folder. ORDER follows the measured dependencies: the
# services floor (the settings store, analytics, the watch-list store, the chart line settings, the language) sits
# below the screens that read it.
# The station, the app runner, the tests and the benchmarks sit outside the layering: they may include any folder,
# and no layered folder may include them. A generated protobuf header belongs to the unit of its schema.
set -euo pipefail
cd "$(dirname "$0")/.."

# Lowest first: the base folders, the services floor, the screens, the app's assembly.
ORDER="platform skin shell/language startup/settings/store foundation widgets net quote_protocol
me/history account/analytics watchlist/store me/ma_settings
shell search account web startup quotes news f10 new_shares charts stock_detail messages watchlist home me
startup/assembly"
OUTSIDE="station app tests bench"

protos=$(git ls-files '*.proto' | awk '{ name = $0; sub(/.*\//, "", name); sub(/\.proto$/, ".pb.h", name); print name, $0 }')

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
    # The longest unit of ORDER that path lies in; "" for a path outside every unit.
    function unitOf(path,    u, best) {
      best = ""
      for (u in rank)
        if (index(path, u "/") == 1 && length(u) > length(best)) best = u
      if (best == "") { best = path; sub(/\/.*/, "", best); if (!(best in rank) && !(best in isOutside)) best = "" }
      return best
    }
    {
      # file:line:#include "path"
      file = $0; sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      lineNo = rest; sub(/:.*/, "", lineNo)
      header = rest; sub(/^[^"]*"/, "", header); sub(/".*/, "", header)
      from = unitOf(file)
      if (!(from in rank)) next
      if (index(header, "/") == 0) {
        if (!(header in protoFolder)) next
        to = unitOf(protoFolder[header])
      } else to = unitOf(header)
      if (to == from) next
      if (to in isOutside) {
        printf "%s:%s: %s includes %s, which sits outside the app\n", file, lineNo, from, header
        bad = 1
      } else if ((to in rank) && rank[to] > rank[from]) {
        used[from " " to] = 1
        if (!((from " " to) in allowed)) {
          printf "%s:%s: %s includes %s from %s, a unit above it (new upward pair %s -> %s)\n", file, lineNo, from, header, to, from, to
          bad = 1
        }
      }
    }
    END {
      for (kept in allowed)
        if (!(kept in used)) printf "scripts/include-allow.txt: no include goes \"%s\" any more: drop the line\n", kept
      exit bad
    }'
