#!/usr/bin/env bash
# The build's rows: a build from scratch (CPU seconds, no compiler cache), `make play`'s build on two cores
# (cold), a one-file change rebuilt (median of three files), and with CI=1 the CI script on two cores, cold
# and then warm compiler cache. Works on a fresh clone of the current commit in a temporary folder; the
# compiler cache of the caller is never touched (a temporary one is used).
# Usage: bench/build/measure.sh   (JOBS=4 for the scratch build's jobs; CI=1 adds the slow CI rows)
# Needs GNU time (/usr/bin/time, `make deps`).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${JOBS:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/src"
cd "$work/src" || exit 1
export CCACHE_DIR=$work/ccache
# CPU seconds (user + system of the command and every child it waited for) and wall seconds of a command.
timed() {
  /usr/bin/time -f "%U %S %e" -o "$work/time.txt" "$@" >"$work/last.log" 2>&1 ||
    { tail -20 "$work/last.log" >&2; echo "failed: $*" >&2; }
  awk '{print $1 + $2, $3}' "$work/time.txt"
}
configure() { cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null; }

echo "| what | figure | floor | ratio | goal |"
echo "|---|---|---|---|---|"
configure scratch
read -r c1 w1 < <(CCACHE_DISABLE=1 timed cmake --build scratch -j "$jobs")
echo "| build from scratch, $jobs jobs, no compiler cache | $(printf '%.0f' "$c1") s CPU ($(printf '%.0f' "$w1") s wall) | — | — | ≤ 600 s CPU |"
configure play
read -r _ w2 < <(CCACHE_DISABLE=1 timed taskset -c 0,1 cmake --build play -j 2 --target brannoch)
echo "| \`make play\`'s build on 2 cores, no compiler cache | $(printf '%.0f' "$w2") s | — | — | ≤ 150 s |"
one=()
for f in game/menus/upgrade/UITabUpgrade.cpp engine/ui/CachedGroup.cpp game/stage/StageController.cpp; do
  [ -f "$f" ] || continue
  cp "$f" "$work/saved.cpp"; echo "// $RANDOM$RANDOM" >>"$f"
  read -r _ w < <(timed cmake --build scratch -j "$jobs")
  one+=("$(printf '%.1f' "$w")")
  cp "$work/saved.cpp" "$f"; cmake --build scratch -j "$jobs" >/dev/null 2>&1
done
med=$(printf '%s\n' "${one[@]}" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')
echo "| one-file change rebuilt | $med s (${one[*]}) | — | — | ≤ 3 s |"
if [ "${CI:-0}" = 1 ]; then
  rm -rf build build-sanitize "$CCACHE_DIR"
  read -r _ w3 < <(timed taskset -c 0,1 .ci/run)
  rm -rf build build-sanitize
  read -r _ w4 < <(timed taskset -c 0,1 .ci/run)
  echo "| \`.ci/run\` on 2 cores, fresh clone, cold compiler cache | $(awk -v w="$w3" 'BEGIN {printf "%.1f", w / 60}') min | — | — | ≤ 15 min |"
  echo "| the same, warm compiler cache | $(awk -v w="$w4" 'BEGIN {printf "%.1f", w / 60}') min | — | — | |"
fi
