/*
 * Gives an object its short motion: Start reads the current scale, position and rotation and
 * launches tweens relative to them, while Update only turns objects that spin for ever. Colours
 * are recorded on the first fading Start and put back on later ones, because a finished fade
 * leaves alpha at 0.
 */
#include "game/stage/FxMotion.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

// Effects only show: their tweens are look tweens, written before drawings when frames go undrawn.
void FxMotion::KeepOrRestoreColours() {
    if (!_coloursKept) {
        _coloursKept = true;
        // Passing true takes in inactive children too, so a child switched on later also has its
        // colour on record.
        for (engine::ui::Graphic* g : gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
            _graphics.emplace_back(g, g->color());
        for (engine::render::SpriteRenderer* r : gameObject().GetComponentsInChildren<engine::render::SpriteRenderer>(true))
            _sprites.emplace_back(r, r->color());
        return;
    }
    for (auto& [g, color] : _graphics)
        if (engine::ui::Graphic* graphic = g.get()) graphic->SetColor(color);
    for (auto& [r, color] : _sprites)
        if (engine::render::SpriteRenderer* sprite = r.get()) sprite->SetColor(color);
}

void FxMotion::Start() {
    // Must come before the fades below, or a reused object would start them from the faded colour.
    if (fadeAfter >= 0.0f) KeepOrRestoreColours();
    engine::Transform& t = transform();
    // Read before the pop shrinks the object, so the pop can end at the full size.
    const engine::Vector3 scale = t.localScale();
    if (popFrom != 1.0f) {
        t.SetLocalScale(scale * popFrom);
        engine::anim::DOScale(t, scale, popSeconds).SetEase(engine::anim::Ease::OutBack).SetLook();
    }
    if (growTo != 1.0f) engine::anim::DOScale(t, scale * growTo, duration).SetEase(engine::anim::Ease::OutQuad).SetLook();
    if (drift != engine::Vector3{})
        engine::anim::DOLocalMove(t, t.localPosition() + drift, duration).SetEase(engine::anim::Ease::OutQuad).SetLook();
    if (spin != 0.0f && !spinForever) engine::anim::DOLocalRotate(t, t.localRotation() + spin, duration).SetLook();
    if (fadeAfter >= 0.0f) {
        // The fade fills what is left of `duration`, but lasts at least 0.05 s: duration 0.6 with
        // fadeAfter 0.4 fades for 0.2 s, with fadeAfter 0.6 for 0.05 s.
        const float fade = duration - fadeAfter > 0.05f ? duration - fadeAfter : 0.05f;
        for (engine::ui::Graphic* g : gameObject().GetComponentsInChildren<engine::ui::Graphic>())
            engine::anim::DOFade(*g, 0.0f, fade).SetDelay(fadeAfter).SetLook();
        for (engine::render::SpriteRenderer* r : gameObject().GetComponentsInChildren<engine::render::SpriteRenderer>())
            engine::anim::DOFade(*r, 0.0f, fade).SetDelay(fadeAfter).SetLook();
    }
}

void FxMotion::Update() {
    if (spinForever && spin != 0.0f)
        transform().SetLocalRotation(transform().localRotation() + spin * engine::Time::deltaTime);
}
