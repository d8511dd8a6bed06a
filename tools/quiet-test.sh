#!/usr/bin/env bash
# `make test` without VERBOSE=1: configures, builds and runs the tests with their output in
# a log, showing one line of progress (updated in place on a terminal); then the whole
# output of each test that failed, or of the step that failed, and CTest's own summary.
# Usage: tools/quiet-test.sh LOG CONFIGURE BUILD TEST, each step a command line.
set -uo pipefail
log=$1
configure=$2
build=$3
test=$4
mkdir -p "$(dirname "$log")"
: >"$log"

if [ -t 1 ]; then
  columns=$(tput cols 2>/dev/null || echo 80)
  progress() { printf '\r\033[K%.*s' "$((columns - 1))" "$1"; }
  done_progress() { printf '\r\033[K'; }
else
  echo "zudapp: building and running the tests (the whole output: $log)"
  progress() { :; }
  done_progress() { :; }
fi

job=
trap '[ -n "$job" ] && kill "$job" 2>/dev/null; done_progress; exit 130' INT TERM

# Runs a step in the background, its output appended to the log, showing what label says of
# the log's last line that matches pattern; gives back the step's status.
run_step() {
  local name=$1 command=$2 pattern=$3 from
  from=$(($(wc -l <"$log") + 1))
  bash -c "$command" >>"$log" 2>&1 &
  job=$!
  while kill -0 "$job" 2>/dev/null; do
    local last
    last=$(tail -n +"$from" "$log" | grep -oE "$pattern" | tail -n 1 |
      sed -E 's/^ *\[?([0-9]+\/[0-9]+).*/\1/')
    progress "$name${last:+ $last}"
    sleep 0.2
  done
  wait "$job"
  local status=$?
  job=
  if [ "$status" -ne 0 ] && [ "$name" != testing ]; then
    done_progress
    tail -n +"$from" "$log"
    echo "zudapp: $name failed (the whole output: $log)" >&2
  fi
  return "$status"
}

run_step configuring "$configure" '^-- [A-Za-z].*' || exit 1
run_step building "$build" '^\[[0-9]+/[0-9]+\]' || exit 1
first_test_line=$(($(wc -l <"$log") + 1))
run_step testing "$test" '^ *[0-9]+/[0-9]+ Test' && status=0 || status=$?
done_progress

# Each failed test's block, from its result line to the next test's line, then the summary
# to the end.
tail -n +"$first_test_line" "$log" | awk '
  /^ *[0-9]+\/[0-9]+ Test +#/ || /^ *Start +[0-9]+:/ { failed = 0 }
  /^ *[0-9]+\/[0-9]+ Test +#.*\*\*\*/ { failed = 1 }
  /^[0-9]+% tests passed/ { summary = 1; failed = 0 }
  failed || summary { print }
'
exit "$status"
