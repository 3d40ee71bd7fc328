#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <utility>
#include <vector>

namespace engine::render {
class SpriteRenderer;
}
namespace engine::ui {
class Graphic;
}

/// The small motion of a short-lived effect or number: it pops in, drifts, spins and fades, all tweened
/// from when it starts. Removal is left to a SelfDestruct beside it. Taken again from a pool, it starts
/// again with the colours it first had.
class FxMotion final : public engine::Component {
public:
    /// Local movement over `duration`.
    engine::Vector3 drift{};
    float duration = 0.6f;
    /// Scale it starts from, relative to its own (1: no pop).
    float popFrom = 1.0f;
    float popSeconds = 0.12f;
    /// Grows to this relative scale over `duration` (1: stays).
    float growTo = 1.0f;
    /// Degrees over `duration`; with spinForever, per second for ever.
    float spin = 0.0f;
    bool spinForever = false;
    /// Seconds from the start at which the fade begins; below 0: no fade.
    float fadeAfter = -1.0f;

    void Start() override;
    void Update() override;

private:
    void KeepOrRestoreColours();

    bool _coloursKept = false;
    std::vector<std::pair<engine::Ref<engine::ui::Graphic>, engine::Color>> _graphics;
    std::vector<std::pair<engine::Ref<engine::render::SpriteRenderer>, engine::Color>> _sprites;
};
