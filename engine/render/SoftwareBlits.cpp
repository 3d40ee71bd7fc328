#include "engine/render/SoftwareBlits.h"
#include "engine/render/PixelLanes.h"

#include <cstring>

namespace engine::render {
namespace {

// x / 255 truncated, as SDL divides, for x up to 255 × 255; two 16-bit lanes at once.
inline Uint32 Div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }
inline Uint32 Div255Pair(Uint32 x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

inline Lanes8 Div255Lanes(Lanes8 x) { return (x + 1 + (x >> 8)) >> 8; }

// A tinted texel over the canvas, as BlendModulatedRow below does it four at a time; P holds the pixels, L
// their channels in 16-bit lanes.
template <typename P, typename L>
inline void TintedOver(const P& src, P& d, const L& tintRB, const L& tintAG) {
    // Each x / 255 below is (x + 1 + (x >> 8)) >> 8, written out: a helper returning a 32-byte vector would
    // change the calling convention.
    L rb = reinterpret_cast<L>(src & 0x00FF00FFu) * tintRB;
    rb = (rb + 1 + (rb >> 8)) >> 8;
    L ag = reinterpret_cast<L>((src >> 8) & 0x00FF00FFu) * tintAG;
    ag = (ag + 1 + (ag >> 8)) >> 8;
    const P a = reinterpret_cast<P>(ag) >> 16;
    const L alpha = reinterpret_cast<L>(a * 0x00010001u);
    const L inv = reinterpret_cast<L>((255 - a) * 0x00010001u);
    L srb = rb * alpha, drb = reinterpret_cast<L>(d & 0x00FF00FFu) * inv;
    srb = (srb + 1 + (srb >> 8)) >> 8;
    drb = (drb + 1 + (drb >> 8)) >> 8;
    L sg = ag * alpha, dag = reinterpret_cast<L>((d >> 8) & 0x00FF00FFu) * inv;
    sg = (sg + 1 + (sg >> 8)) >> 8;
    dag = (dag + 1 + (dag >> 8)) >> 8;
    const L outAG = reinterpret_cast<L>((reinterpret_cast<P>(sg) & 0xFFFFu) | (a << 16)) + dag;
    d = reinterpret_cast<P>(srb + drb) | (reinterpret_cast<P>(outAG) << 8);
}

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
// Eight at a time where the processor has AVX2: the same lanes, the same bytes.
__attribute__((target("avx2"))) int BlendModulatedRow8(const Uint32* in, Uint32* out, int n, Uint32 rb, Uint32 ag) {
    const Lanes16 tintRB = reinterpret_cast<Lanes16>(Pixels8{} + rb), tintAG = reinterpret_cast<Lanes16>(Pixels8{} + ag);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Pixels8 src, d;
        std::memcpy(&src, in + i, sizeof src);
        std::memcpy(&d, out + i, sizeof d);
        TintedOver(src, d, tintRB, tintAG);
        std::memcpy(out + i, &d, sizeof d);
    }
    return i;
}

#endif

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
    const Uint32 tintRB = (mr << 16) | mb, tintAG = (ma << 16) | mg;
    int i = 0;
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
    if (n >= 16 && HasAvx2()) i = BlendModulatedRow8(in, out, n, tintRB, tintAG);
#endif
    const Lanes8 rb4 = reinterpret_cast<Lanes8>(Pixels4{} + tintRB), ag4 = reinterpret_cast<Lanes8>(Pixels4{} + tintAG);
    for (; i + 4 <= n; i += 4) {
        Pixels4 src;
        std::memcpy(&src, in + i, sizeof src);
        if (((src[0] | src[1] | src[2] | src[3]) >> 24) == 0) continue;  // all see-through
        Pixels4 d;
        std::memcpy(&d, out + i, sizeof d);
        TintedOver(src, d, rb4, ag4);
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
