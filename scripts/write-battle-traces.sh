#!/bin/sh
# Writes the golden battle traces under tests/fixtures/battle_trace/ again from the given build folder
# (default build/dev), after a change to what the battle does; the difference goes in that change's commit.
#   scripts/write-battle-traces.sh [build-dir]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/dev}
ARCLANE_WRITE_GOLDEN=1 ARCLANE_SOURCE_DIR="$PWD" "$build/tests/pilot/pilot_tests" --gtest_filter='SampleStages/BattleTraceGoldenTest.*'
git status --short tests/fixtures/battle_trace
