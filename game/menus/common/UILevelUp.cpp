/*
 * Defines the level-up notice as a code-built template and fills in each notice's text from the
 * player's record. RegisterTemplate stores a builder that lays out the texts and attaches the
 * components; Awake later writes the level and description. FxMotion and SelfDestruct get the same
 * duration, so the movement and the object's life end together.
 */
#include "game/menus/common/UILevelUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/common/EquipView.h"
#include "game/player/UserData.h"
#include "game/stage/FxMotion.h"
#include "game/stage/SelfDestruct.h"

#include "engine/text/Texts.h"

#include <fmt/format.h>

std::string UILevelUp::Description(int level, bool isOverStage10) {
    // Before that stage the line stays blank, and only the level number is shown.
    if (!isOverStage10) return {};
    return engine::text::Texts::Format("levelup.craft_level", level);
}

void UILevelUp::Awake() {
    const UserData* user = EquipView::Record(userData);
    // With no record yet, both texts keep the empty strings the builder gave them.
    if (user == nullptr) return;
    if (engine::ui::Text* t = txtLevel.get()) t->SetText(fmt::format("{}", user->GetLevel()));
    if (engine::ui::Text* t = txtDesc.get()) t->SetText(Description(user->GetLevel(), user->isOverStage10));
}

const engine::Prefab* UILevelUp::RegisterTemplate(const engine::Prefab* burst) {
    // The builder captures `burst` as a bare pointer, so that prefab must stay alive for as long
    // as the template can still be built. A null `burst` just leaves the effect out.
    engine::ui::UiBuilder::RegisterTemplate(TemplateId, [burst](engine::GameObject& root) {
        engine::ui::UiNode node = engine::ui::UiBuilder::Wrap(&root).Size(900, 330).NoHits();
        const auto& style = node.style();
        if (burst != nullptr) engine::Instantiate(*burst, &root.transform());
        node.Child("Caption").Top(20).Size(800, 80).Text(engine::text::TextKey("levelup.title"), style.title.With(64)).NoHits();
        engine::ui::UiNode level = node.Child("Level").Top(100).Size(400, 120);
        level.Text("", style.number.With(110).With(style.gold)).NoHits();
        engine::ui::UiNode desc = node.Child("Desc").Top(230).Size(880, 64);
        desc.Text("", style.number.With(38)).NoHits();
        // The component finds its texts through these two references, not by name, so the child
        // nodes can be renamed freely but the assignments must stay.
        auto* notice = root.AddComponent<UILevelUp>();
        notice->txtLevel = level.text();
        notice->txtDesc = desc.text();
        auto* motion = root.AddComponent<FxMotion>();
        motion->duration = Seconds;
        motion->popFrom = 0.4f;
        motion->popSeconds = 0.2f;
        motion->drift = {0.0f, 70.0f, 0.0f};
        motion->fadeAfter = 1.2f;
        root.AddComponent<SelfDestruct>(Seconds);
    });
    return engine::PrefabRegistry::Find(TemplateId);
}
