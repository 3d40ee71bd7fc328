#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            if (!g->interactable()) return false;
            if (g->ignoreParentGroups()) return true;
        }
    }
    return true;
}

}  // namespace engine::ui
