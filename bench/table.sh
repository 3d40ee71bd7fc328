#!/usr/bin/env bash
# The speed table: every figure beside its floor, measured one after the other in this run, medians of
# REPS repetitions. Frames from the Google Benchmark programs, then the headless hour, then the windowed
# rows (when Xvfb is there). The build's rows come from bench/build/measure.sh (slow: it builds from scratch).
# Usage: bench/table.sh [build-dir]   (REPS=3 to change the repetitions)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
reps=${REPS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Median real time in ms of each named case, one JSON file per program.
bench() {  # program, filter
  "$build/bench/$1" --benchmark_filter="$2" --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/$1.json" 2>/dev/null
}
ms() {  # program, case name
  python3 - "$work/$1.json" "$2" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
for r in runs:
    name = r.get("run_name", "").split("/min_time")[0]
    if name == sys.argv[2] and r.get("aggregate_name") == "median":
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[r["time_unit"]]
        print(f"{r['real_time'] * scale:.2f}")
        break
else:
    print("nan")
PY
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a / b}'; }

echo "Speed table, $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg), medians of $reps"
echo
echo "| what | figure | floor | ratio | goal |"
echo "|---|---|---|---|---|"
bench battle_bench 'BM_BusyBattleFrame/cached:1/|BM_EmptyFrame'
busy=$(ms battle_bench BM_BusyBattleFrame/cached:1); empty=$(ms battle_bench BM_EmptyFrame)
echo "| busy battle frame, software 540 × 960 | $busy ms | empty frame $empty ms | $(ratio "$busy" "$empty")× | ≤ 4× |"
bench equipment_bench 'BM_InventoryScrollFrame250/moving:1|BM_BattleFrameNoTab'
bench skill_rebirth_bench 'BM_SkillTabDragFrame/moving:1'
battle=$(ms equipment_bench BM_BattleFrameNoTab)
scroll=$(ms equipment_bench BM_InventoryScrollFrame250/moving:1); drag=$(ms skill_rebirth_bench BM_SkillTabDragFrame/moving:1)
echo "| scrolling a 250-item inventory | $scroll ms | battle frame $battle ms | $(ratio "$scroll" "$battle")× | ≤ 1.2× |"
echo "| dragging a skill | $drag ms | battle frame $battle ms | $(ratio "$drag" "$battle")× | ≤ 1.2× |"
ROUNDS=$reps "$root/bench/headless/measure.sh" "$build"
if command -v Xvfb >/dev/null; then
  TABLE_HEADER=0 ROUNDS=$reps STARTS=$((reps > 5 ? reps : 5)) "$root/bench/windowed/measure.sh" "$build"
else
  echo "(no Xvfb: the windowed rows are left out; make deps installs it)"
fi
