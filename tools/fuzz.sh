#!/usr/bin/env bash
# Runs every fuzz target of a ZUD_FUZZ build for a bounded time each: first on the inputs
# that once broke it (fuzz/regressions/NAME), then fuzzing from the seed corpus
# (fuzz/corpus/NAME). What it learns stays in BUILD/corpus; a crash input goes to
# BUILD/crashes, to be fixed and then kept in fuzz/regressions/NAME.
# Usage: tools/fuzz.sh BUILD SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
# Absolute, since the targets work in a scratch directory of their own.
build=$(realpath "$1")
seconds=$2
source=$PWD
# The targets' scratch directories (a saving run writes and flushes its file) in memory.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
status=0
for fuzzer in "$build"/fuzz_*; do
  name=${fuzzer##*/fuzz_}
  mkdir -p "$build/corpus/$name" "$build/crashes"
  seeds=("$source/fuzz/corpus/$name")
  regressions=$source/fuzz/regressions/$name
  if [ -d "$regressions" ]; then
    seeds+=("$regressions")
    "$fuzzer" "$regressions"/* >/dev/null 2>&1 || {
      echo "zudapp: $name fails on a kept regression input" >&2
      "$fuzzer" "$regressions"/* 2>&1 | tail -20 >&2
      status=1
      continue
    }
  fi
  echo "zudapp: fuzzing $name for $seconds s"
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -max_len=4096 -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$name-" "$build/corpus/$name" "${seeds[@]}" \
      >"$build/fuzz-$name.log" 2>&1; then
    tail -40 "$build/fuzz-$name.log" >&2
    echo "zudapp: $name found a failing input in $build/crashes/" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/fuzz-$name.log" |
      sed "s/^/  /"
  fi
done
exit $status
