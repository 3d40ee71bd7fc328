#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <vector>

namespace engine::ui {
namespace {

// Every live group. Widgets ask for their interaction state every frame; walking their parents with a type
// test on every component cost a third of a headless run, while the groups themselves are few.
std::vector<const CanvasGroup*>& Groups() {
    static std::vector<const CanvasGroup*> groups;
    return groups;
}

bool HasGroup(const GameObject& object) {
    for (const CanvasGroup* g : Groups())
        if (&g->gameObject() == &object) return true;
    return false;
}

}  // namespace

CanvasGroup::CanvasGroup() { Groups().push_back(this); }

CanvasGroup::~CanvasGroup() {
    auto& groups = Groups();
    groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    if (Groups().empty()) return true;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (!HasGroup(*o)) continue;
        // In component order: the first group that decides wins.
        for (const auto& c : o->components()) {
            auto* g = ComponentAs<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            if (!g->interactable()) return false;
            if (g->ignoreParentGroups()) return true;
        }
    }
    return true;
}

}  // namespace engine::ui
