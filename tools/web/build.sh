#!/usr/bin/env bash
# `make web`: the libraries (cached), then the game for the browser into BUILD/site. Usage: build.sh BUILD JOBS
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 jobs=$2
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}   # emscripten's tools look for their node modules there
libs=$(JOBS=$jobs bash "$root/tools/web/libs.sh" | tail -1)
cd "$root"
if [ ! -f "$build/build.ninja" ] || ! grep -q "BRANNOCH_WEB_LIBS:PATH=$libs\$" "$build/CMakeCache.txt"; then
  emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRANNOCH_WEB_LIBS="$libs" >/dev/null
fi
cmake --build "$build" -j "$jobs"
python3 "$root/tools/web/site_size.py" "$build/site"
