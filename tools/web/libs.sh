#!/usr/bin/env bash
# Builds the C libraries of the web build (SDL2 and its image, font and sound libraries, FreeType, bzip2) for
# WebAssembly from Debian's source packages, into a cache outside the build tree. The cache folder is named by
# the source versions, the compiler's version and this script, so a second run finds it and builds nothing.
# Prints the prefix (include/ and lib/) on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Source package and the binary package whose installed version names the source to fetch.
sources=(libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libsdl2-ttf:libsdl2-ttf-dev
         libsdl2-mixer:libsdl2-mixer-dev freetype:libfreetype-dev bzip2:libbz2-dev)

versions=""
for pair in "${sources[@]}"; do
  src=${pair%%:*} bin=${pair#*:}
  v=$(dpkg-query -W -f='${Version}' "$bin" 2>/dev/null) || { echo "web libs: $bin is not installed (make deps)" >&2; exit 1; }
  versions+="$src=${v%+b[0-9]*} "   # a binary-only rebuild (+bN) has the source of its base version
done
emver=$(emcc -dumpversion)
key=$(printf '%s %s\n' "$versions" "$emver" | cat - "$here/libs.sh" | sha256sum | cut -c1-16)
cache=${BRANNOCH_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brannoch-web}
prefix=$cache/libs-$key
if [ -f "$prefix/.complete" ]; then
  echo "web libs: cached ($versions)" >&2
  echo "$prefix"
  exit 0
fi

work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$prefix"
started=$(date +%s)

# A source list of our own: the system's apt set-up is left as it is.
list=$work/apt/sources.list
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && grep -q 'debian' "$f" && sed 's/^Types:.*/Types: deb-src/' "$f" >> "$work/apt/src.sources" && echo >> "$work/apt/src.sources"
done
: > "$list"
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb \(\[[^]]*\] \)\?\(.*debian.*\)/deb-src \1\2/p' /etc/apt/sources.list >> "$list"
fi
apt_opts=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=$work/apt/parts" -o "Dir::State::Lists=$work/apt/lists"
          -o "Dir::Cache=$work/apt/cache" -o APT::Sandbox::User=root)
mkdir -p "$work/apt/parts" "$work/apt/cache"
[ -f "$work/apt/src.sources" ] && cp "$work/apt/src.sources" "$work/apt/parts/src.sources"
apt-get -qq "${apt_opts[@]}" update
cd "$work"
for pair in "${sources[@]}"; do
  src=${pair%%:*}
  v=$(printf '%s\n' $versions | sed -n "s/^$src=//p")
  apt-get -qq "${apt_opts[@]}" --download-only source "$src=$v" ||
    apt-get -qq "${apt_opts[@]}" --download-only source "$src"   # that version may have left the archive
done
for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done

# Every library is built for shared memory: the game uses threads, and wasm-ld refuses to mix.
flags="-O2 -pthread"
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
              -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags"
              -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
build() {   # build NAME-GLOB CMAKE-ARGS...
  local dir; dir=$(ls -d "$work"/$1 | head -1); shift
  echo "web libs: building $(basename "$dir")" >&2
  emcmake cmake -S "$dir" -B "$dir/build-web" "${cmake_common[@]}" "$@" >"$dir/configure.log" 2>&1 ||
    { tail -30 "$dir/configure.log" >&2; exit 1; }
  cmake --build "$dir/build-web" -j "$jobs" >"$dir/build.log" 2>&1 || { tail -30 "$dir/build.log" >&2; exit 1; }
  cmake --install "$dir/build-web" >/dev/null
}

# bzip2 has no CMake list: its seven sources make the library.
bz=$(ls -d "$work"/bzip2-*/ | head -1)
( cd "$bz" && for c in blocksort huffman crctable randtable compress decompress bzlib; do emcc $flags -c $c.c -o $c.o; done &&
  emar rcs libbz2.a blocksort.o huffman.o crctable.o randtable.o compress.o decompress.o bzlib.o )
mkdir -p "$prefix/lib" "$prefix/include"
cp "$bz/libbz2.a" "$prefix/lib/" && cp "$bz/bzlib.h" "$prefix/include/"

build 'freetype-*/' -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build 'libsdl2-2*/' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
build 'libsdl2-image-*/' -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON
# Letters in Latin and Hangul need no shaping, so the font library goes without HarfBuzz.
build 'libsdl2-ttf-*/' -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# The game's sounds are WAV clips it renders itself: no decoder beyond WAV is needed.
build 'libsdl2-mixer-*/' -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

touch "$prefix/.complete"
rm -rf "$work"
echo "web libs: built in $(( $(date +%s) - started )) s ($versions)" >&2
echo "$prefix"
