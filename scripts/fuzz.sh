#!/usr/bin/env bash
# scripts/fuzz.sh [target] [seconds]
#
# Builds the fuzz targets of fuzz/ with clang and libFuzzer (address and
# undefined-behaviour checks on) in their own build folder, then runs the
# target named (default: every one) for the given number of seconds each
# (default 60).
#
# Each run starts from the target's seed folders (those its replay test
# reads, such as fuzz/corpus/<target>); new corpus entries are kept in
# <build>/corpus/<target>, crash files in <build>/crashes/<target>. A crash
# is mended in the reader and its file joins the target's committed seeds
# under a name that says what it holds.
#
# MERROWICK_FUZZ_BUILD_DIR (default build-fuzz) chooses the build folder,
# MERROWICK_JOBS (default: all processors) the parallel build jobs. Targets
# that work on files do so under TMPDIR, which is /dev/shm (memory) when it
# is writable and TMPDIR is not set.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MERROWICK_FUZZ_BUILD_DIR:-$root/build-fuzz}"
target="${1:-all}"
seconds="${2:-60}"

if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "fuzz.sh: the seconds must be a whole number above 0" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is missing; scripts/setup.sh installs it" >&2
  exit 2
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMERROWICK_FUZZ=ON -DMERROWICK_TESTS=OFF -DMERROWICK_BENCH=OFF >/dev/null

# Every target writes the list of its seed folders when it is configured.
all_targets=()
for seeds in "$build"/fuzz/fuzz_*.seeds; do
  name="$(basename "$seeds" .seeds)"
  all_targets+=("${name#fuzz_}")
done
if [ "$target" = all ]; then
  targets=("${all_targets[@]}")
elif [[ " ${all_targets[*]} " == *" $target "* ]]; then
  targets=("$target")
else
  echo "fuzz.sh: unknown target \"$target\" (one of: ${all_targets[*]}, all)" >&2
  exit 2
fi
cmake --build "$build" --parallel "${MERROWICK_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

summary=()
failed=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/crashes/$t"
  mapfile -t seeds < <(grep -v '^$' "$build/fuzz/fuzz_$t.seeds" || true)
  log="$build/fuzz-$t.log"
  echo "fuzz.sh: running $t for $seconds s (log: $log)"
  status=0
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$t/" "$build/corpus/$t" "${seeds[@]}" >"$log" 2>&1 || status=$?
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
  if [ "$status" -eq 0 ]; then
    summary+=("$t: ${runs:-?} executions, no crash")
  else
    failed=1
    summary+=("$t: ${runs:-?} executions, FAILED (status $status; see $log and $build/crashes/$t)")
  fi
done
printf '%s\n' "${summary[@]}"
exit "$failed"
