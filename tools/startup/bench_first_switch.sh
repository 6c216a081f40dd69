#!/usr/bin/env bash
# The first Play Game and Play again of a fresh program run, which draw the game screen's
# pictures for the first time in that process: RUNS runs of zorbel-switch-bench (at least
# 11), each reporting its first switch next to the floor, then the medians and the median
# ratio. Run by hand under an X server:
#   DISPLAY=:90 tools/startup/bench_first_switch.sh build 11
set -euo pipefail
build=${1:-build}
runs=${2:-11}
for ((i = 0; i < runs; i++)); do
    "$build/tools/zorbel-switch-bench" --pairs 1 "$build" 2>/dev/null | grep '^first switch'
done | awk '{ g1[NR] = $8; f1[NR] = $11; g2[NR] = $15; f2[NR] = $18; r1[NR] = $8 / $11; r2[NR] = $15 / $18; print }
function med(a, n,   i, j, t) { for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
                                return a[int((n + 1) / 2)] }
END { n = NR
      printf "first Play Game -> painted:  game %.2f ms, floor %.2f ms, median ratio %.2f\n", med(g1, n), med(f1, n), med(r1, n)
      printf "first Play again -> painted: game %.2f ms, floor %.2f ms, median ratio %.2f\n", med(g2, n), med(f2, n), med(r2, n) }'
