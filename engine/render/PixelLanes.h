#pragma once

#include <SDL_stdinc.h>

// Pixels and their channels as vectors of gcc's and clang's vector extensions: four pixels (SSE2 here,
// SIMD128 on the web) and, on x86-64, eight for the rows that run where the processor has AVX2. Each channel
// goes in a 16-bit lane, so a channel times an alpha never reaches past its lane.
namespace engine::render {

using Pixels4 = Uint32 __attribute__((vector_size(16)));
using Lanes8 = Uint16 __attribute__((vector_size(16)));

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
using Pixels8 = Uint32 __attribute__((vector_size(32)));
using Lanes16 = Uint16 __attribute__((vector_size(32)));

/// Asked once: whether the eight-wide rows may run on this processor.
inline bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

}  // namespace engine::render
