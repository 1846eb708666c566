#!/usr/bin/env bash
# The main job: builds what it runs (the host, the module and the database tool; tests,
# benchmarks and manual pages are built by scripts/test.sh), creates the sample ERP
# database when it is missing, and runs the sample ERP host, which loads the module and
# opens "VEN121 - Previsão de Embarque".
# Without a display it runs the host's batch mode and writes the forecast as PDF.
# Arguments are passed to the host (see: build/bin/zorva-host --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh" zorva-host D84339_AD17192 zorva-erpdb
build="${ZORVA_BUILD_DIR:-$root/build}"
db="${ZORVA_DB:-$root/var/erpdb}"
# A --db of the caller's own names the database; the sample one is then neither made nor passed.
for argument in "$@"; do
  case "$argument" in
    --db | --db=*) exec "$build/bin/zorva-host" "$@" ;;
  esac
done
if [ ! -f "$db/installation.ini" ]; then
  if [ -n "${ZORVA_SERVER:-}" ]; then
    # ZORVA_SERVER: libpq's URL of a PostgreSQL server to create the ERP database on.
    echo "Creating the sample ERP database on the server for the site $db"
    "$build/bin/zorva-erpdb" init "$db" --server "$ZORVA_SERVER"
  else
    echo "Creating the sample ERP database in $db"
    "$build/bin/zorva-erpdb" init "$db"
  fi
fi
export ZORVA_INSTALLATION="$db"

if [ $# -gt 0 ]; then
  exec "$build/bin/zorva-host" --db "$db" "$@"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/bin/zorva-host" --db "$db"
fi

# No display: the forecast of the last and next four weeks, analytic by load list and
# order, written as PDF by the host's batch mode.
from="$(date -d '-28 days' +%d/%m/%Y)"
to="$(date -d '+28 days' +%d/%m/%Y)"
pdf="$root/var/VEN121-previsao-embarque.pdf"
mkdir -p "$root/var"
echo "No display found: running VEN121 in batch mode ($from a $to)."
"$build/bin/zorva-host" --db "$db" --batch --type A --from "$from" --to "$to" --invoiced --pdf "$pdf"
echo "The forecast report is in $pdf"
