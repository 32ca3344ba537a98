#!/usr/bin/env bash
# Renders the drawn images of resources/ from their SVG sources with rsvg-convert (scripts/deps.sh installs it).
#   scripts/render-icons.sh             renders every committed render again from its source
#   scripts/render-icons.sh A.svg ...   renders the @2x and @3x of new or changed sources
#   scripts/render-icons.sh --check     fails for an image without its source (quick; no rendering)
# A render sits beside its source: NAME@2x.png and NAME@3x.png from NAME.svg at twice and three times its size.
# The launch images are LaunchImage.svg filling each launch screen, cropped about the centre as its
# preserveAspectRatio "slice" asks; a language folder's launch images come from its own LaunchImage.svg. The images in scripts/images-not-rendered.txt are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

# Launch images: file and pixel size.
LAUNCH_IMAGES="LaunchImage@2x.png 640 960
LaunchImage-568h@2x.png 640 1136
Default-568h@2x.png 640 1136
LaunchImage-800-667h@2x.png 750 1334
LaunchImage-800-Portrait-736h@3x.png 1242 2208
LaunchImage-1100-Portrait-2436h.png 1125 2436"

notRendered=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' scripts/images-not-rendered.txt)

# Sets `svgSource` to the source of a render (empty when it has none).
sourceOf() {
  local dir=${1%/*} name=${1##*/}
  svgSource=
  if [[ "$dir" == resources || "$dir" == resources/*.lproj ]] && [[ $'\n'"$LAUNCH_IMAGES" == *$'\n'"$name "* ]]; then
    svgSource=$dir/LaunchImage.svg
  elif [[ "$name" =~ ^(.+)@[23]x\.png$ ]] && [ -f "$dir/${BASH_REMATCH[1]}.svg" ]; then
    svgSource="$dir/${BASH_REMATCH[1]}.svg"
  fi
}

render() {
  local png=$1 name=${1##*/} size args
  sourceOf "$png"
  if [ "${svgSource##*/}" = LaunchImage.svg ]; then
    size=$(sed -n 's/.*<svg[^>]* width="\([0-9.]*\)" height="\([0-9.]*\)".*/\1 \2/p' "$svgSource")
    # Scaled to fill the screen, then the overflowing side cropped evenly.
    args=$(grep "^$name " <<<"$LAUNCH_IMAGES" | awk -v size="$size" '{
      split(size, s, " "); w = $2; h = $3; kw = w / s[1]; kh = h / s[2]
      if (kw >= kh) printf "-w %d --top=%.6f --page-width %d --page-height %d", w, -(s[2] * kw - h) / 2, w, h
      else printf "-h %d --left=%.6f --page-width %d --page-height %d", h, -(s[1] * kh - w) / 2, w, h }')
    # shellcheck disable=SC2086 # the options above, split on purpose
    rsvg-convert $args -a "$svgSource" -o "$png"
  else
    [[ "$name" =~ @([23])x\.png$ ]]
    rsvg-convert -z "${BASH_REMATCH[1]}" "$svgSource" -o "$png"
  fi
}

# Paths as they are: an image may be named in Chinese.
images() { git -c core.quotePath=false ls-files -- 'resources/*.png' | grep -v -x -F -f <(echo "$notRendered"); }

case "${1:-}" in
--check)
  missing=0
  while IFS= read -r png; do
    sourceOf "$png"
    if [ -z "$svgSource" ]; then
      echo "$png: no SVG source beside it (draw one, or list the image in scripts/images-not-rendered.txt)"
      missing=1
    fi
  done < <(images)
  exit $missing
  ;;
"")
  while IFS= read -r png; do
    sourceOf "$png"
    if [ -n "$svgSource" ]; then render "$png"; fi
  done < <(images)
  ;;
*)
  for svg in "$@"; do
    if [ "${svg##*/}" = LaunchImage.svg ]; then
      while read -r name _; do render "${svg%/*}/$name"; done <<<"$LAUNCH_IMAGES"
    else
      for scale in 2 3; do render "${svg%.svg}@${scale}x.png"; done
    fi
  done
  ;;
esac
