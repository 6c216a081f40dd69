#!/bin/sh
# The fault harness run longer than in CI: every write path killed KILLS times (default
# 100) at random moments, from SEED (default: from the clock, printed so that a finding
# can be run again).
#
#   tools/faults.sh [KILLS [SEED]]     after a build into build/
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
kills=${1:-100}
seed=${2:-$(date +%s)}
echo "fault harness: $kills kills per path, seed $seed"
cmake --build "$here/build" --target tst_faults
cd "$here/build/tests"
ZORBEL_FAULTS_KILLS=$kills ZORBEL_FAULTS_SEED=$seed QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ./tst_faults
