#pragma once

#include <SDL.h>

namespace engine::render {

/// Rows of ARGB8888 pixels blended the way SDL's software renderer blends them, byte for byte, but without
/// its per-pixel mode checks and with see-through source pixels left out: the offscreen canvas draws these
/// itself where SDL's generic blitter would spend most of a frame's drawing.

/// A flat colour blended over `n` pixels, as SDL fills a rectangle in blend mode.
void BlendFillRow(Uint32* out, int n, SDL_Color color);

/// `n` straight-alpha source pixels, tinted by `tint` and blended over `out`, as SDL copies a texture with
/// a colour or alpha modulation in blend mode.
void BlendModulatedRow(const Uint32* in, Uint32* out, int n, SDL_Color tint);

}  // namespace engine::render
