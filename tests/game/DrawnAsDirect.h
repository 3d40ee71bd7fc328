/*
 * Renders the same scene twice, first with the cached groups drawn directly and then through their
 * caches, and lets a test assert that the two pictures agree within a small tolerance.
 */
#pragma once

#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CachedGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test {

using Frame = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

inline Frame DrawFrame(engine::render::Renderer& renderer) {
    engine::render::RenderSystem::RenderFrame(renderer);
    return renderer.ReadPixels();
}

/// This frame drawn through the caches against the same frame drawn directly.
inline void ExpectDrawnAsDirect(engine::render::Renderer& renderer, const std::string& when) {
    using engine::ui::CachedGroup;
    CachedGroup::DrawAllDirectly(true);
    const Frame direct = DrawFrame(renderer);
    // The switch is static and shared by all groups, so it goes back off before the second frame;
    // left on, both frames would be direct and the comparison would prove nothing.
    CachedGroup::DrawAllDirectly(false);
    const Frame cached = DrawFrame(renderer);
    const engine::render::Screenshot::Difference d = engine::render::Screenshot::Compare(cached.get(), direct.get(), 24);
    EXPECT_TRUE(d.sizeMatches) << when;
    EXPECT_LT(d.fractionOver(), 0.002) << when << ": " << d.pixelsOver << " pixels differ";
}

}  // namespace test
