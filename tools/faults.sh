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
cmake --build "$here/build" --target tst_faults tst_faults_edits
cd "$here/build/tests"
status=0
for test in tst_faults tst_faults_edits; do
    ZORBEL_FAULTS_KILLS=$kills ZORBEL_FAULTS_SEED=$seed QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ./$test ||
        status=1
done
exit $status
