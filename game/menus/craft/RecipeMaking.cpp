/*
 * Lays out a short-lived effect of glow, ring and item picture, which moves by FxMotion and is
 * removed by SelfDestruct. The creator of an instance names the item through SetImageItem.
 */
#include "game/menus/craft/RecipeMaking.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/stage/FxMotion.h"
#include "game/stage/SelfDestruct.h"

void RecipeMaking::SetImageItem(const engine::render::Sprite* sprite) {
    if (engine::ui::Image* image = imageItem.get()) image->SetSprite(sprite);
}

void RecipeMaking::RegisterTemplate() {
    engine::ui::UiBuilder::RegisterTemplate(TemplateId, [](engine::GameObject& root) {
        engine::ui::UiNode node = engine::ui::UiBuilder::Wrap(&root).Size(260, 260).NoHits();
        const auto& style = node.style();
        // Negative margins let the glow reach 60 units past each edge, 380 across for a root of
        // 260.
        node.Child("Glow").Stretch(-60, -60, -60, -60).Image("fx/glow_soft", style.gold).NoHits();
        node.Child("Ring").Stretch().Image("fx/flash_ring", style.gold).NoHits();
        // A plain white picture holds the place until SetImageItem puts the real one in.
        engine::ui::UiNode item = node.Child("Item").Size(150, 150).Image("ui/white").NoHits();
        auto* making = root.AddComponent<RecipeMaking>();
        making->imageItem = item.image();
        auto* motion = root.AddComponent<FxMotion>();
        // Motion and removal share Seconds, so changing that constant keeps both the same length.
        motion->duration = Seconds;
        motion->popFrom = 0.3f;
        motion->popSeconds = 0.15f;
        motion->growTo = 1.25f;
        motion->spin = 25.0f;
        motion->fadeAfter = 0.45f;
        root.AddComponent<SelfDestruct>(Seconds);
    });
}
