#!/bin/sh
# Runs every test program as a whole in one process, its tests shuffled, once per seed, so state one test
# leaves behind for the next is caught (ctest runs each test in a process of its own and cannot see it).
# Usage: scripts/whole-tests.sh BUILD_DIR [JOBS] [SEEDS] [PROGRAM...]
# Names of test programs after the seeds run just those (a build of some targets only); each must be there.
set -eu
build=${1:?build folder}
jobs=${2:-$("$(dirname "$0")/jobs.sh")}
seeds=${3:-"1 2 3"}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

if [ $# -gt 3 ]; then
  shift 3
  programs=""
  for name in "$@"; do
    program=$(find "$build/tests" -type f -perm -u+x -name "$name" | head -n 1)
    if [ -z "$program" ]; then
      echo "whole-tests: no test program $name in $build/tests" >&2
      exit 1
    fi
    programs="$programs $program"
  done
else
  programs=$(find "$build/tests" -type f -perm -u+x -name '*_tests' | sort)
fi
if [ -z "$programs" ]; then
  echo "whole-tests: no test programs in $build/tests" >&2
  exit 1
fi

# One line per run: program and seed; each run writes its log and, when it fails, a marker.
for p in $programs; do
  for s in $seeds; do echo "$p $s"; done
done | ARCLANE_SOURCE_DIR="$root" LOGS="$logs" xargs -P "$jobs" -L 1 sh -c '
  name=$(basename "$0")
  log="$LOGS/$name.$1.log"
  cd "$ARCLANE_SOURCE_DIR"
  if "$0" --gtest_shuffle --gtest_random_seed="$1" >"$log" 2>&1; then
    echo "whole-tests: $name seed $1: passed"
  else
    echo "whole-tests: $name seed $1: FAILED"
    touch "$log.failed"
  fi'

failed=0
for marker in "$logs"/*.failed; do
  [ -e "$marker" ] || continue
  failed=$((failed + 1))
  log=${marker%.failed}
  echo "---- $(basename "$log" .log) ----"
  grep -E '^\[  FAILED  \]|Failure|left behind|FATAL|Segmentation|Abort' "$log" | head -40 || tail -20 "$log"
done
runs=$(ls "$logs"/*.log | wc -l)
echo "whole-tests: $failed of $runs whole-program runs failed"
[ "$failed" -eq 0 ]
