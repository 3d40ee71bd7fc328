#include "engine/render/SoftwareBlits.h"

#include <cstring>

namespace engine::render {
namespace {

// x / 255 truncated, as SDL divides, for x up to 255 × 255; two 16-bit lanes at once.
inline Uint32 Div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }
inline Uint32 Div255Pair(Uint32 x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

using Pixels4 = Uint32 __attribute__((vector_size(16)));
using Lanes8 = Uint16 __attribute__((vector_size(16)));

inline Lanes8 Div255Lanes(Lanes8 x) { return (x + 1 + (x >> 8)) >> 8; }

}  // namespace

void BlendFillRow(Uint32* out, int n, SDL_Color color) {
    // Each channel d × (255 − a) / 255 + c × a / 255, alpha d × (255 − a) / 255 + a.
    const Uint32 a = color.a, inv = 255 - a;
    const Uint32 add = (a << 24) | (Div255(color.r * a) << 16) | (Div255(color.g * a) << 8) | Div255(color.b * a);
    const Lanes8 k = reinterpret_cast<Lanes8>(Pixels4{} + inv * 0x00010001u);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Pixels4 d;
        std::memcpy(&d, out + i, sizeof d);
        const Lanes8 rb = Div255Lanes(reinterpret_cast<Lanes8>(d & 0x00FF00FFu) * k);
        const Lanes8 ag = Div255Lanes(reinterpret_cast<Lanes8>((d >> 8) & 0x00FF00FFu) * k);
        d = reinterpret_cast<Pixels4>(rb) + (reinterpret_cast<Pixels4>(ag) << 8) + add;
        std::memcpy(out + i, &d, sizeof d);
    }
    for (; i < n; ++i) {
        const Uint32 d = out[i];
        out[i] = Div255Pair((d & 0x00FF00FFu) * inv) + (Div255Pair(((d >> 8) & 0x00FF00FFu) * inv) << 8) + add;
    }
}

void BlendModulatedRow(const Uint32* in, Uint32* out, int n, SDL_Color tint) {
    const Uint32 mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
    // Four at a time: one formula serves every alpha (at 0 it gives the canvas back, at 255 the tinted texel).
    const Lanes8 tintRB = reinterpret_cast<Lanes8>(Pixels4{} + ((mr << 16) | mb));
    const Lanes8 tintAG = reinterpret_cast<Lanes8>(Pixels4{} + ((ma << 16) | mg));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Pixels4 src;
        std::memcpy(&src, in + i, sizeof src);
        if (((src[0] | src[1] | src[2] | src[3]) >> 24) == 0) continue;  // all see-through
        Pixels4 d;
        std::memcpy(&d, out + i, sizeof d);
        const Lanes8 rb = Div255Lanes(reinterpret_cast<Lanes8>(src & 0x00FF00FFu) * tintRB);
        const Lanes8 ag = Div255Lanes(reinterpret_cast<Lanes8>((src >> 8) & 0x00FF00FFu) * tintAG);
        const Pixels4 a = reinterpret_cast<Pixels4>(ag) >> 16;
        const Lanes8 alpha = reinterpret_cast<Lanes8>(a * 0x00010001u);
        const Lanes8 inv = reinterpret_cast<Lanes8>((255 - a) * 0x00010001u);
        const Lanes8 outRB = Div255Lanes(rb * alpha) + Div255Lanes(reinterpret_cast<Lanes8>(d & 0x00FF00FFu) * inv);
        const Pixels4 g = reinterpret_cast<Pixels4>(Div255Lanes(ag * alpha)) & 0xFFFFu;
        const Lanes8 outAG = reinterpret_cast<Lanes8>(g | (a << 16)) +
                             Div255Lanes(reinterpret_cast<Lanes8>((d >> 8) & 0x00FF00FFu) * inv);
        d = reinterpret_cast<Pixels4>(outRB) | (reinterpret_cast<Pixels4>(outAG) << 8);
        std::memcpy(out + i, &d, sizeof d);
    }
    for (; i < n; ++i) {
        const Uint32 s = in[i];
        const Uint32 a = Div255((s >> 24) * ma);
        if (a == 0) continue;  // leaves the pixel as it was
        const Uint32 r = Div255(((s >> 16) & 0xFF) * mr), g = Div255(((s >> 8) & 0xFF) * mg), b = Div255((s & 0xFF) * mb);
        if (a == 255) {
            out[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
            continue;
        }
        // The source premultiplied, then d × (255 − a) / 255 added, each product truncated as SDL does.
        const Uint32 inv = 255 - a, d = out[i];
        const Uint32 rb = Div255Pair(((r << 16) | b) * a) + Div255Pair((d & 0x00FF00FFu) * inv);
        const Uint32 ag = ((a << 16) | Div255(g * a)) + Div255Pair(((d >> 8) & 0x00FF00FFu) * inv);
        out[i] = rb | (ag << 8);
    }
}

}  // namespace engine::render
