#!/usr/bin/env bash
# Makes the README's pictures from the built tree: the VEN121 window, the preview with a
# report page, and the first page of each of the three layouts.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: scripts/pictures.sh [--build DIR] [--out DIR] [--help]

Makes the pictures the README shows, from the built tree (build it first with
./scripts/build.sh):
  ven121-window.png    the VEN121 window, filled in
  ven121-preview.png   the preview window with the first page of the analytic report
  ven121-find.png      the preview's find bar on an occurrence of "TOTAL"
  ven121-thumbnails.png the preview with its page thumbnails
  layout-analytic.png  page 1 of report type A (analytic by load list and order)
  layout-synthetic.png page 1 of report type S (synthetic by product)
  layout-family.png    page 1 of report type F (by product, family and group)

It creates a sample ERP database in a temporary folder (the same data every time),
runs the sample host under Xvfb for the two windows (screenshots with ImageMagick's
import) and in batch mode for the PDF pages (pdftoppm). Xvfb, ImageMagick and
poppler-utils are installed with apt-get when missing (as root).

  --build DIR   the build folder (default: build)
  --out DIR     where the pictures go (default: docs/pictures)
  --help        this text
EOF
}

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
out="$root/docs/pictures"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$(realpath "${2:?--build needs a folder}")"; shift 2 ;;
    --out) out="$(realpath -m "${2:?--out needs a folder}")"; shift 2 ;;
    --help|-h) usage; exit 0 ;;
    *) echo "pictures: unknown option $1" >&2; echo "Try 'scripts/pictures.sh --help'." >&2; exit 2 ;;
  esac
done

host="$build/bin/zorva-host"
erpdb="$build/bin/zorva-erpdb"
for program in "$host" "$erpdb"; do
  if [ ! -x "$program" ]; then
    echo "pictures: $program is missing: build first (./scripts/build.sh)" >&2
    exit 1
  fi
done

# Only for this script, not for building or testing: a virtual screen and a screenshot tool.
"$root/scripts/setup-deps.sh" xvfb imagemagick poppler-utils

work="$(mktemp -d)"
xvfb_pid=""
host_pid=""
cleanup() {
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# Qt wants a private runtime folder; this keeps it inside the temporary one.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

echo "pictures: creating a sample ERP database"
"$erpdb" init "$work/erpdb" --orders 300 --seed 7 --reference-day 15/03/2024 >/dev/null
period=(--from 01/03/2024 --to 31/03/2024)

# A virtual screen on a free display number.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "pictures: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Waits for the host to announce a window ("showing NAME WxH+X+Y") and prints its geometry.
geometry_of() {
  local name="$1" line
  for _ in $(seq 600); do
    line="$(grep -m1 "^showing $name " "$work/host.out" || true)"
    if [ -n "$line" ]; then
      echo "${line##* }"
      return 0
    fi
    if ! kill -0 "$host_pid" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  echo "pictures: the host did not show $name:" >&2
  cat "$work/host.err" >&2
  return 1
}

mkdir -p "$out"
# One run of the host showing the window, then the preview: the preview's picture, and the
# window's when a name is given for it.
shoot() {
  local window_picture="$1" preview_picture="$2"
  shift 2
  "$host" --db "$work/erpdb" --batch --type A "${period[@]}" --show 3 "$@" >"$work/host.out" 2>"$work/host.err" &
  host_pid=$!
  window="$(geometry_of F_RPrevisaoEmbarqueV2)"
  if [ -n "$window_picture" ]; then
    import -window root -crop "$window" +repage "PNG8:$out/$window_picture"
  fi
  preview="$(geometry_of F_Preview)"
  import -window root -crop "$preview" +repage -resize '960x>' "PNG8:$out/$preview_picture"
  if ! wait "$host_pid"; then
    host_pid=""
    echo "pictures: the host failed:" >&2
    cat "$work/host.err" >&2
    exit 1
  fi
  host_pid=""
}
echo "pictures: the window and the preview (under Xvfb on $DISPLAY)"
shoot ven121-window.png ven121-preview.png
echo "pictures: the preview's find bar and thumbnails"
shoot "" ven121-find.png --find TOTAL
shoot "" ven121-thumbnails.png --thumbnails

for layout in A:analytic S:synthetic F:family; do
  type="${layout%%:*}"
  name="${layout#*:}"
  echo "pictures: page 1 of report type $type"
  "$host" --db "$work/erpdb" --batch --type "$type" "${period[@]}" --pdf "$work/$name.pdf" >/dev/null
  pdftoppm -png -f 1 -l 1 -singlefile -scale-to-x 700 -scale-to-y -1 "$work/$name.pdf" "$out/layout-$name"
done

echo "pictures: written to $out:"
ls -l "$out"/*.png
