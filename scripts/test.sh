#!/usr/bin/env bash
# Runs every test: installs what is missing, builds, then ctest on the offscreen platform.
# Then, unless ZORVA_NORMAL_SUITE_ONLY=1: the test suite again built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and each fuzz target for a
# short fixed time on its corpus. Extra arguments go to ctest for the normal suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/compiler-cache.sh"
"$root/scripts/build.sh"
build="${ZORVA_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
# The server engine's tests run against a throwaway PostgreSQL cluster, stopped at the end
# also on failure; where the server is not installed they report themselves skipped.
if [ -x "${ZORVA_PG_BIN:-/usr/lib/postgresql/15/bin}/initdb" ]; then
  "$root/scripts/pg-cluster.sh" run ctest --test-dir "$build" --output-on-failure -j2 "$@"
else
  ctest --test-dir "$build" --output-on-failure -j2 "$@"
fi

if [ "${ZORVA_NORMAL_SUITE_ONLY:-0}" = 1 ]; then
  exit 0
fi

# One clang build serves both stages: sanitizers on, plus libFuzzer's instrumentation.
asan="${ZORVA_ASAN_BUILD_DIR:-$root/build-asan}"
if [ ! -f "$asan/build.ninja" ]; then
  # Line tables are all a sanitizer report needs; full debug info would double the build.
  cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZORVA_FUZZ=ON
fi
echo "test: sanitizer suite (ASan + UBSan) in $asan"
cmake --build "$asan"
# No test server in this stage: the server runs (*_server, erpdb_server_session) report
# themselves skipped here; they run against the server in the normal stage above.
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$asan" --output-on-failure -j2

echo "test: fuzz targets, ${ZORVA_FUZZ_SECONDS:-30} s each"
ZORVA_FUZZ_BUILD_DIR="$asan" "$root/scripts/fuzz.sh" --seconds "${ZORVA_FUZZ_SECONDS:-30}"
