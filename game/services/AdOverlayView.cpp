/*
 * Draws a simple picture of each open AdOverlay straight through SDL, using filled rectangles and
 * lines. Attach hooks Draw into the app; Draw then looks up the overlays and reads their remaining
 * time, progress and whether they can be closed. It only reads that state: the countdown itself
 * runs in AdOverlay.
 */
#include "game/services/AdOverlayView.h"

#include "engine/core/Runtime.h"
#include "engine/platform/App.h"
#include "game/services/AdOverlay.h"

#include <SDL.h>

#include <array>
#include <cmath>

namespace {

// Seven-segment digits: the overlay needs no font.
constexpr std::array<unsigned char, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void Fill(SDL_Renderer* r, float x, float y, float w, float h) {
    SDL_FRect rect{x, y, w, h};
    SDL_RenderFillRectF(r, &rect);
}

// `t` is the stroke thickness, and the upright strokes are half the height each. With h = 240 and
// t = 26 the middle bar runs from y + 107 to y + 133, centred on the joint at 120.
void DrawDigit(SDL_Renderer* r, int digit, float x, float y, float w, float h, float t) {
    const unsigned char s = kSegments[static_cast<std::size_t>(digit % 10)];
    const float half = h / 2.0f;
    if (s & 0x01) Fill(r, x, y, w, t);                         // top
    if (s & 0x02) Fill(r, x + w - t, y, t, half);              // upper right
    if (s & 0x04) Fill(r, x + w - t, y + half, t, half);       // lower right
    if (s & 0x08) Fill(r, x, y + h - t, w, t);                 // bottom
    if (s & 0x10) Fill(r, x, y + half, t, half);               // lower left
    if (s & 0x20) Fill(r, x, y, t, half);                      // upper left
    if (s & 0x40) Fill(r, x, y + half - t / 2.0f, w, t);       // middle
}

void DrawCross(SDL_Renderer* r, float x, float y, float size) {
    const float pad = size * 0.28f;
    // Thirteen lines side by side, shifted from -6 to 6, make one thick stroke.
    for (int i = -6; i <= 6; ++i) {
        const float o = static_cast<float>(i);
        SDL_RenderDrawLineF(r, x + pad + o, y + pad, x + size - pad + o, y + size - pad);
        SDL_RenderDrawLineF(r, x + size - pad + o, y + pad, x + pad + o, y + size - pad);
    }
}

void Draw(SDL_Renderer* r) {
    if (!engine::Runtime::HasCurrent()) return;
    for (const AdOverlay* overlay : engine::FindObjectsOfType<AdOverlay>()) {
        // An overlay is marked closed before its object is destroyed, so it can still turn up
        // here.
        if (overlay->IsClosed()) continue;
        // Without blending the cover's alpha of 215 would be ignored and the game behind it hidden
        // completely.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 215);
        Fill(r, 0, 0, engine::App::kCanvasWidth, engine::App::kCanvasHeight);
        SDL_SetRenderDrawColor(r, 0x2A, 0x31, 0x4A, 255);
        Fill(r, 140, 660, 800, 600);
        SDL_SetRenderDrawColor(r, 0xFF, 0xC2, 0x00, 255);
        // Rounded up: 4.2 seconds left shows 5, and 0 appears only when the time is out.
        const int seconds = static_cast<int>(std::ceil(overlay->RemainingSeconds()));
        if (seconds >= 10) {
            // Two digits span 395 to 685 and a single one 475 to 605, so both are centred on 540,
            // the middle of the 1080 canvas.
            DrawDigit(r, seconds / 10, 395, 780, 130, 240, 26);
            DrawDigit(r, seconds % 10, 555, 780, 130, 240, 26);
        } else {
            DrawDigit(r, seconds, 475, 780, 130, 240, 26);
        }
        // The bar runs down with the countdown.
        SDL_SetRenderDrawColor(r, 0x15, 0x1A, 0x2B, 255);
        Fill(r, 220, 1110, 640, 40);
        SDL_SetRenderDrawColor(r, 0xFF, 0xC2, 0x00, 255);
        // The left edge stays put and the width shrinks: at progress 0.25 the bar is 480 of 640
        // wide.
        Fill(r, 220, 1110, 640.0f * (1.0f - overlay->Progress()), 40);
        if (overlay->CanClose()) {
            SDL_SetRenderDrawColor(r, 0xEE, 0xEE, 0xEE, 255);
            Fill(r, AdOverlay::kCloseLeft, AdOverlay::kCloseTop, AdOverlay::kCloseSize, AdOverlay::kCloseSize);
            SDL_SetRenderDrawColor(r, 0x15, 0x1A, 0x2B, 255);
            DrawCross(r, AdOverlay::kCloseLeft, AdOverlay::kCloseTop, AdOverlay::kCloseSize);
        }
    }
}

engine::App* g_attached = nullptr;

}  // namespace

void AdOverlayView::Attach(engine::App& app) {
    // Repeating the call with the same app adds no second hook, which would lay the translucent
    // cover down twice and darken it.
    if (g_attached == &app) return;
    g_attached = &app;
    app.AddDrawHook(Draw);
}
