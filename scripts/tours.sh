#!/usr/bin/env bash
# Runs every kept tour (app/tours/*.tour, or the tours named: "home", "app/tours/home.tour") in each set-up, several
# at once, each with a fresh home; then prints one table of the tours and set-ups (steps run of the tour's steps, the
# shot checks' findings by check, the folder of the PNGs), writes a contact sheet beside each run's PNGs and the
# findings by screen and check into OUT/findings.txt.
# Exits 1 when a tour stops before its end. A tool for people (minutes, not part of scripts/test.sh): run it after a
# change to screens, texts, skins or tours (README: Every tour in every set-up).
#
# The set-ups: 375x667@2 day, 414x896@3 night, 320x568@2 day and 375x667@2 zh-Hant; 667x375@2 day too for a tour
# whose file says "# set-ups: upright, on its side". A tour that says "# set-ups: on its side" runs on its side only,
# at the same sizes turned (667x375@2 day, 896x414@3 night, 568x320@2 day, 667x375@2 zh-Hant).
# A line "# options: ..." in a tour gives the runner options it needs (--function K=C).
# TOURS_JOBS: how many tours run at once (half the cores by default); TOURS_OUT: where the runs go (build/tours);
# APP_BINARY: run that binary instead of building the release one.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
# montage, for the contact sheets.
bash scripts/deps.sh imagemagick
if [ -n "${APP_BINARY:-}" ]; then
  # A binary already built (the fast tree's build/fast/app/broker-app while working on the tours themselves).
  APP=$(cd "$(dirname "$APP_BINARY")" && pwd)/$(basename "$APP_BINARY")
else
  BUILD_DIR=${BUILD_DIR:-build/release}
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAPP_BUILD_TESTS=OFF -DAPP_DEVELOPMENT_SCREENS=ON >/dev/null
  cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target app station_main
  APP="$ROOT/$BUILD_DIR/app/broker-app"
fi
# The station's markets keep Beijing time, as scripts/run.sh explains.
export TZ="${TZ:-Asia/Shanghai}"

OUT=${TOURS_OUT:-build/tours}
case "$OUT" in /*) ;; *) OUT="$ROOT/$OUT" ;; esac
JOBS_AT_ONCE=${TOURS_JOBS:-$(( $(nproc) / 2 ))}
[ "$JOBS_AT_ONCE" -ge 1 ] || JOBS_AT_ONCE=1
CHECKS=(contrast cut safe-area overlap picture off-screen)

tours=()
if [ $# -eq 0 ]; then
  for t in app/tours/*.tour; do tours+=("$t"); done
else
  for t in "$@"; do
    case "$t" in
      *.tour) [ -f "$t" ] || t="app/tours/$(basename "$t")" ;;
      *) t="app/tours/$t.tour" ;;
    esac
    [ -f "$t" ] || { echo "tours: no tour $t" >&2; exit 2; }
    tours+=("$t")
  done
fi

# One set-up a line: its name and the runner's options.
setups_of() {
  local tour=$1 marker
  marker=$(sed -n 's/^# set-ups: *//p' "$tour" | head -n 1)
  case "$marker" in
    "on its side")
      printf '%s\n' "667x375@2-day|--screen 667x375@2 --skin day" "896x414@3-night|--screen 896x414@3 --skin night" \
        "568x320@2-day|--screen 568x320@2 --skin day" "667x375@2-zh-Hant|--screen 667x375@2 --skin day --language zh-Hant" ;;
    *)
      printf '%s\n' "375x667@2-day|--screen 375x667@2 --skin day" "414x896@3-night|--screen 414x896@3 --skin night" \
        "320x568@2-day|--screen 320x568@2 --skin day"
      if [ "$marker" = "upright, on its side" ]; then printf '%s\n' "667x375@2-day|--screen 667x375@2 --skin day"; fi
      printf '%s\n' "375x667@2-zh-Hant|--screen 375x667@2 --skin day --language zh-Hant" ;;
  esac
}

# One run: the shots, the runner's output and the contact sheet in OUT/TOUR/SET-UP.
run_one() {
  local tour=$1 setup=$2 options=$3 name dir home extra status=0
  name=$(basename "$tour" .tour)
  dir="$OUT/$name/$setup"
  home="$OUT/homes/$name-$setup"
  rm -rf "$dir" "$home"
  mkdir -p "$dir" "$home"
  extra=$(sed -n 's/^# options: *//p' "$tour" | head -n 1)
  # shellcheck disable=SC2086 # the options are words
  timeout 900 "$APP" --resources "$ROOT/resources" --home "$home" --shots "$dir" --tour "$ROOT/$tour" $options $extra \
    >"$dir/output.txt" 2>&1 || status=$?
  echo "$status" >"$dir/status.txt"
  rm -rf "$home"
  # The PNGs in the order they were shot, as the runner records them.
  local shots=()
  if [ -f "$dir/.broker-app-shots" ]; then
    while IFS= read -r png; do [ -f "$dir/$png" ] && shots+=("$dir/$png"); done <"$dir/.broker-app-shots"
  fi
  if [ ${#shots[@]} -gt 0 ]; then
    montage -label '%t' -font DejaVu-Sans -pointsize 14 -geometry '320x400>+6+6' -tile 6x -background '#d8d8d8' -depth 8 \
      "${shots[@]}" "$dir/contact-sheet.png" 2>>"$dir/output.txt" || true
  fi
}

echo "tours: ${#tours[@]} tours, $JOBS_AT_ONCE at once, into $OUT"
rows=()
running=0
for tour in "${tours[@]}"; do
  while IFS='|' read -r setup options; do
    rows+=("$tour|$setup")
    run_one "$tour" "$setup" "$options" &
    running=$((running + 1))
    if [ "$running" -ge "$JOBS_AT_ONCE" ]; then
      wait -n || true
      running=$((running - 1))
    fi
  done < <(setups_of "$tour")
done
wait || true

# The table: one row a tour and set-up.
stopped=0
checked=0
header=$(printf '%-28s %-18s %-8s %-6s' tour set-up steps status)
for c in "${CHECKS[@]}"; do header+=$(printf ' %-9s' "$c"); done
echo
echo "$header folder"
total_findings=()
for c in "${CHECKS[@]}"; do total_findings+=(0); done
for row in "${rows[@]}"; do
  tour=${row%%|*}
  setup=${row#*|}
  name=$(basename "$tour" .tour)
  dir="$OUT/$name/$setup"
  steps="?/?"
  [ -f "$dir/steps.txt" ] && steps=$(head -n 1 "$dir/steps.txt")
  status=$(cat "$dir/status.txt" 2>/dev/null || echo "?")
  done_steps=${steps%/*}
  all_steps=${steps#*/}
  if [ "$status" != 0 ] || [ "$done_steps" != "$all_steps" ]; then stopped=$((stopped + 1)); fi
  line=$(printf '%-28s %-18s %-8s %-6s' "$name" "$setup" "$steps" "$status")
  if [ -f "$dir/checks.txt" ]; then
    checked=$((checked + 1))
    i=0
    for c in "${CHECKS[@]}"; do
      n=$(awk -F'\t' -v c="$c" '$2 == c' "$dir/checks.txt" | wc -l)
      total_findings[$i]=$(( ${total_findings[$i]} + n ))
      i=$((i + 1))
      line+=$(printf ' %-9s' "$n")
    done
  else
    line+=$(printf ' %-59s' "no checks")
  fi
  echo "$line ${dir#"$ROOT"/}"
done
if [ "$checked" -gt 0 ]; then
  line=$(printf '%-28s %-18s %-8s %-6s' "all" "" "" "")
  for n in "${total_findings[@]}"; do line+=$(printf ' %-9s' "$n"); done
  echo "$line"
fi
echo
# The findings by screen and check over this call's runs, for a screen's owner to work through: the app's class a
# finding's view is (or is part of), the check, the shots that show it, the distinct views (class and text) and a few
# of their texts; most shots first.
findings="$OUT/findings.txt"
checks_files=()
for row in "${rows[@]}"; do
  dir="$OUT/$(basename "${row%%|*}" .tour)/${row#*|}"
  [ -s "$dir/checks.txt" ] && checks_files+=("$dir/checks.txt")
done
{
  printf 'screen\tcheck\tshots\tviews\ttexts\n'
  if [ ${#checks_files[@]} -gt 0 ]; then
    awk -F'\t' '
      { screen = $3; sub(/^.* in /, "", screen); key = screen "\t" $2; shots[key]++
        view = key "\t" $3 "\t" $4
        if (!(view in seen)) { seen[view] = 1; views[key]++; if (views[key] <= 3) texts[key] = texts[key] (views[key] > 1 ? " | " : "") $4 } }
      END { for (key in shots) printf "%s\t%d\t%d\t%s\n", key, shots[key], views[key], texts[key] }
    ' "${checks_files[@]}" | sort -t$'\t' -k3,3nr -k1,1 -k2,2
  fi
} >"$findings"
echo "tours: findings by screen and check in ${findings#"$ROOT"/} ($(($(wc -l <"$findings") - 1)) screen and check pairs)"
echo
# Where each stopped tour stopped, from its steps record.
for row in "${rows[@]}"; do
  tour=${row%%|*}
  setup=${row#*|}
  dir="$OUT/$(basename "$tour" .tour)/$setup"
  status=$(cat "$dir/status.txt" 2>/dev/null || echo "?")
  where=$(sed -n 's/^stopped at //p' "$dir/steps.txt" 2>/dev/null || true)
  if [ -n "$where" ] || [ "$status" != 0 ]; then
    echo "tours: $(basename "$tour" .tour) $setup stopped (status $status): ${where:-see ${dir#"$ROOT"/}/output.txt}"
  fi
done
if [ "$stopped" -gt 0 ]; then
  echo "tours: $stopped of ${#rows[@]} runs stopped before their end"
  exit 1
fi
echo "tours: all ${#rows[@]} runs reached their end"
