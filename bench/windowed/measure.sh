#!/usr/bin/env bash
# The windowed figures in one run, each beside its floor: the battle's CPU in the foreground, with another
# window focused and with the window hidden, and the start-up to the first game frame. Runs on its own
# virtual X server; needs `make build` first, and Xvfb, xdotool and xmessage (`make deps`).
# Usage: bench/windowed/measure.sh [build-dir]   (ROUNDS=5 STARTS=5 to change the counts; ROWS=startup for the
# start-up rows alone)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
game=$build/brannoch
floor=$build/bench/empty_window
rounds=${ROUNDS:-2}
starts=${STARTS:-5}
[ -x "$game" ] && [ -x "$floor" ] || { echo "build first: make build" >&2; exit 1; }
for tool in Xvfb xdotool xmessage; do command -v $tool >/dev/null || { echo "missing $tool: make deps" >&2; exit 1; }; done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a display number nobody holds and writes it to the file descriptor it is given.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# % of one core the process used over 10 s, after 7 s to settle.
cpu() {
  sleep 7
  local a b
  a=$(ticks "$1"); sleep 10; b=$(ticks "$1")
  percent "$a" "$b"
}
percent() { awk -v a="$1" -v b="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f", (b - a) * 100 / hz / 10}'; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
floor_cpu=""  # the empty window's figure of the first CPU row, for the rows away

start_game() {  # folder, extra args...
  local dir=$1; shift
  "$game" --data-dir "$dir/data" --cache-dir "$dir/cache" --quiet "$@" >/dev/null 2>&1 &
  echo $!
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

cpu_row() {  # label, renderer
  local label=$1 renderer=$2 g=() f=() p
  for r in $(seq "$rounds"); do
    p=$(start_game "$work/cpu-$renderer-$r" --renderer "$renderer"); pids+=("$p"); g+=("$(cpu "$p")"); stop "$p"
    "$floor" --renderer "$renderer" --seconds 20 >/dev/null & p=$!; pids+=("$p"); f+=("$(cpu "$p")"); stop "$p"
  done
  local gm fm
  gm=$(printf '%s\n' "${g[@]}" | median); fm=$(printf '%s\n' "${f[@]}" | median)
  [ -n "$floor_cpu" ] || floor_cpu=$fm
  echo "| $label | $gm % (${g[*]}) | empty 60 fps window, same renderer $fm % (${f[*]}) | $(ratio "$gm" "$fm")× | ≤ 2× |"
}

away_row() {  # label, how
  local label=$1 how=$2 p w m a b
  p=$(start_game "$work/away-$how"); pids+=("$p")
  sleep 7
  w=$(xdotool search --sync --pid "$p" --onlyvisible 2>/dev/null | head -1)
  if [ "$how" = focus ]; then
    xmessage -geometry +0+0 "another window" & m=$!; pids+=("$m")
    sleep 1
    xdotool windowfocus --sync "$(xdotool search --sync --classname xmessage | head -1)"
  else
    xdotool windowunmap --sync "$w"
  fi
  sleep 2
  a=$(ticks "$p"); sleep 10; b=$(ticks "$p")
  local pc; pc=$(percent "$a" "$b")
  echo "| $label | $pc % | empty window $floor_cpu % | $(ratio "$pc" "$floor_cpu")× | < 2 % |"
  stop "$p"
  [ "$how" = focus ] && stop "$m"
}

startup_ms() {  # folder: the game's own figure, once it has written it
  local dir=$1 p log=$1/log.txt
  rm -f "$log"
  "$game" --data-dir "$dir/data" --cache-dir "$dir/cache" --quiet --log-file "$log" >/dev/null 2>&1 & p=$!
  for _ in $(seq 100); do grep -q "to the first frame of the game scene" "$log" 2>/dev/null && break; sleep 0.1; done
  stop "$p"
  sed -n 's/.*Start-up: \([0-9]*\) ms to the first frame.*/\1/p' "$log" | tail -1
}

startup_rows() {
  local first=() next=() fl=() d
  for i in $(seq "$starts"); do
    d="$work/start-$i"
    first+=("$(startup_ms "$d")"); sleep 0.5
    next+=("$(startup_ms "$d")"); sleep 0.5
    fl+=("$("$floor" | sed -n 's/.*first frame presented in \([0-9.]*\) ms.*/\1/p')"); sleep 0.5
  done
  local fm nm flm
  fm=$(printf '%s\n' "${first[@]}" | median); nm=$(printf '%s\n' "${next[@]}" | median)
  flm=$(printf '%s\n' "${fl[@]}" | median)
  echo "| start-up to the first game frame, next start | $nm ms (${next[*]}) | empty window's first frame $flm ms (${fl[*]}) | $(ratio "$nm" "$flm")× | ≤ 60 ms quiet |"
  echo "| the same, first start on a fresh folder | $fm ms (${first[*]}) | the same $flm ms | $(ratio "$fm" "$flm")× | ≤ 60 ms quiet |"
}

# TABLE_HEADER=0: rows only, for bench/table.sh.
if [ "${TABLE_HEADER:-1}" = 1 ]; then
  echo "Windowed figures, $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg), Xvfb 1080x1920x24"
  echo
  echo "| what | figure | floor | ratio | goal |"
  echo "|---|---|---|---|---|"
fi
if [ "${ROWS:-all}" != startup ]; then
  cpu_row "battle screen, foreground, CPU % (renderer chosen by itself)" auto
  cpu_row "the same with the GL renderer forced (\`--renderer gpu\`)" gpu
  away_row "another window focused, CPU %" focus
  away_row "hidden (unmapped) window, CPU %" unmap
fi
startup_rows
