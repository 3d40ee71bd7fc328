#!/usr/bin/env bash
# The headless hour: game seconds played per wall second, start-up included, for a new player and for a
# later one (six hours of the balance report's scripted player, one rebirth behind it). Fresh folders each
# run; the median of ROUNDS runs. Needs `make build` first.
# Usage: bench/headless/measure.sh [build-dir]   (ROUNDS=5 SECONDS_PLAYED=3600 to change them)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
game=$build/brannoch
balance=$build/tools/balance_report/brannoch_balance
rounds=${ROUNDS:-5}
played=${SECONDS_PLAYED:-3600}
[ -x "$game" ] && [ -x "$balance" ] || { echo "build first: make build" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$balance" --hours 6 --out "$work/report" --keep-data "$work/late" --quiet >/dev/null || { echo "no later save" >&2; exit 1; }

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# Wall seconds of one headless run from a copy of the given data folder (empty for a new player).
run() {
  local from=$1 dir
  dir=$(mktemp -d -p "$work")
  mkdir -p "$dir/data"
  [ -n "$from" ] && cp -r "$from/." "$dir/data/"
  local t0 t1
  t0=$(date +%s.%N)
  "$game" --headless --seconds "$played" --data-dir "$dir/data" --cache-dir "$dir/cache" --quiet >/dev/null 2>&1
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.3f\n", b - a}'
}
row() {  # label, data folder
  local label=$1 from=$2 w=()
  for _ in $(seq "$rounds"); do w+=("$(run "$from")"); done
  local m; m=$(printf '%s\n' "${w[@]}" | median)
  awk -v l="$label" -v m="$m" -v p="$played" -v all="${w[*]}" \
    'BEGIN {printf "| headless hour, %s | %d game s per wall s (%.2f s; %s) | — | — | ≥ 10,000 |\n", l, p / m, m, all}'
}
row "new player" ""
row "later save" "$work/late"
