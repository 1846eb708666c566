#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each on a copy of its seed
# corpus for a fixed time. A crash, sanitizer finding, hang or memory blow-up fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/scripts/compiler-cache.sh"
all_targets=(translator sql_execution protected_read display_format numedit_rules report_archive soap_response safe_output)

usage() {
  cat <<USAGE
Usage: scripts/fuzz.sh [--seconds N] [TARGET...]

Runs each fuzz target for N seconds (default 60) on a copy of fuzz/corpus/TARGET/, the
seeds the build writes into BUILD_DIR/fuzz/corpus/TARGET/, and the new inputs it finds. Targets (default: all): ${all_targets[*]}

  --seconds N   time per target
  --help        this text

The targets are built (incrementally) in \$ZORVA_FUZZ_BUILD_DIR, default build-fuzz/,
configured with clang and -DZORVA_FUZZ=ON. On a failure the input that caused it is kept in
BUILD_DIR/fuzz-findings/TARGET/ and its path printed; rerun it with
BUILD_DIR/bin/fuzz_TARGET PATH. Exit status: 0 when no target failed, 1 otherwise, 2 for bad
arguments.
USAGE
}

seconds=60
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --help|-h) usage; exit 0 ;;
    --seconds)
      [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: --seconds needs a whole number above 0" >&2; exit 2; }
      seconds="$2"; shift 2 ;;
    -*) echo "fuzz: unknown option $1 (see --help)" >&2; exit 2 ;;
    *)
      [[ " ${all_targets[*]} " == *" $1 "* ]] || { echo "fuzz: unknown target $1; targets: ${all_targets[*]}" >&2; exit 2; }
      targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

build="${ZORVA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
if [ ! -f "$build/build.ninja" ]; then
  command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing; run scripts/setup-deps.sh" >&2; exit 1; }
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZORVA_FUZZ=ON -DBUILD_TESTING=OFF
fi
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

# Scratch files of the targets (the SQL target's sample database) go away with the run;
# in memory when there is a tmpfs, as the database syncs its files on every commit.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  work="$(mktemp -d /dev/shm/zorva-fuzz.XXXXXX)"
else
  work="$(mktemp -d)"
fi
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=0
printf '%-16s %8s %12s  %s\n' target seconds executions result
for target in "${targets[@]}"; do
  corpus="$work/corpus-$target"
  findings="$build/fuzz-findings/$target"
  log="$build/fuzz-findings/$target.log"
  mkdir -p "$corpus" "$findings"
  cp "$root/fuzz/corpus/$target/." "$corpus" -r
  # Seeds written at build time (the forecast statements for the Oracle-text targets).
  if [ -d "$build/fuzz/corpus/$target" ]; then
    cp "$build/fuzz/corpus/$target/." "$corpus" -r
  fi
  status=0
  "$build/bin/fuzz_$target" "$corpus" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
  runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -n1 | grep -o '[0-9]*$' || true)"
  [ -n "$runs" ] || runs="$(grep -o '^#[0-9]*' "$log" | tail -n1 | tr -d '#' || true)"
  if [ "$status" -eq 0 ]; then
    printf '%-16s %8s %12s  %s\n' "$target" "$seconds" "${runs:-?}" "no findings"
    continue
  fi
  failed=1
  printf '%-16s %8s %12s  %s\n' "$target" "$seconds" "${runs:-?}" "FAILED (exit $status), log: $log"
  grep -E '^==[0-9]+==ERROR|SUMMARY|runtime error|deadly signal|ALARM|out-of-memory|uncaught' "$log" | head -n 5 | sed 's/^/    /'
  reproducer="$(grep -o "Test unit written to [^ ]*" "$log" | tail -n1 | sed 's/Test unit written to //')"
  if [ -n "$reproducer" ]; then
    echo "    reproducer: $reproducer (rerun: $build/bin/fuzz_$target $reproducer)"
    # The input itself, for a CI log that keeps no files.
    echo "    input (base64): $(head -c 4096 "$reproducer" | base64 -w0)"
  fi
done
exit "$failed"
