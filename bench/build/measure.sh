#!/usr/bin/env bash
# The build's rows: a build from scratch (CPU seconds, no compiler cache), `make play`'s build on two cores
# (cold), a one-file change rebuilt (the median of five files, each one's time beside it), and with CI=1 the
# CI script on two cores, cold and then warm compiler cache. Works on a fresh clone of the current commit (or
# of REV) in a temporary folder; the compiler cache of the caller is never touched (a temporary one is used).
# Usage: bench/build/measure.sh   (JOBS=4 for the scratch build's jobs; REV=<commit> measures that commit;
# CORES=0,1 names the two cores of the two-core rows; CI=1 adds the slow CI rows, CI=only gives them alone)
# Needs GNU time (/usr/bin/time, `make deps`).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${JOBS:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cores=${CORES:-0,1}
git clone -q "$root" "$work/src"
cd "$work/src" || exit 1
if [ -n "${REV:-}" ]; then git checkout -q "$REV" || exit 1; fi
echo "measuring $(git rev-parse --short HEAD), load average $(cut -d' ' -f1-3 /proc/loadavg)"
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
if [ "${CI:-0}" != only ]; then
  configure scratch
  read -r c1 w1 < <(CCACHE_DISABLE=1 timed cmake --build scratch -j "$jobs")
  echo "| build from scratch, $jobs jobs, no compiler cache | $(printf '%.0f' "$c1") s CPU ($(printf '%.0f' "$w1") s wall) | — | — | ≤ 600 s CPU |"
  configure play
  read -r _ w2 < <(CCACHE_DISABLE=1 timed taskset -c "$cores" cmake --build play -j 2 --target brannoch)
  echo "| \`make play\`'s build on 2 cores, no compiler cache | $(printf '%.0f' "$w2") s | — | — | ≤ 150 s |"
  one=()
  names=()
  # A menu, a UI widget, the stage, the designer tables' checks and the program's start-up.
  for f in game/menus/upgrade/UITabUpgrade.cpp engine/ui/CachedGroup.cpp game/stage/StageController.cpp \
    game/model/GameDataLoader.cpp app/main.cpp; do
    [ -f "$f" ] || continue
    cp "$f" "$work/saved.cpp"; echo "// $RANDOM$RANDOM" >>"$f"
    read -r _ w < <(timed cmake --build scratch -j "$jobs")
    one+=("$(printf '%.1f' "$w")")
    names+=("$(basename "$f") $(printf '%.1f' "$w") s")
    cp "$work/saved.cpp" "$f"; cmake --build scratch -j "$jobs" >/dev/null 2>&1
  done
  med=$(printf '%s\n' "${one[@]}" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')
  echo "| one-file change rebuilt | $med s ($(IFS=';'; echo "${names[*]}" | sed 's/;/, /g')) | — | — | ≤ 3 s |"
  echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
fi
# The CI rows stop before the web suite (CI_WEB=0), as the goal does.
if [ "${CI:-0}" = 1 ] || [ "${CI:-0}" = only ]; then
  rm -rf build build-sanitize "$CCACHE_DIR"
  read -r _ w3 < <(CI_WEB=0 timed taskset -c "$cores" .ci/run)
  rm -rf build build-sanitize
  read -r _ w4 < <(CI_WEB=0 timed taskset -c "$cores" .ci/run)
  echo "| \`.ci/run\` on 2 cores, fresh clone, cold compiler cache, before the web suite | $(awk -v w="$w3" 'BEGIN {printf "%.1f", w / 60}') min | — | — | ≤ 15 min |"
  echo "| the same, warm compiler cache | $(awk -v w="$w4" 'BEGIN {printf "%.1f", w / 60}') min | — | — | |"
  echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
fi
