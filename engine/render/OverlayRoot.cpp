/*
 * Keeps one list of the enabled overlays and sorts it for drawing. OnEnable appends and OnDisable
 * removes, while InDrawOrder sorts a fresh copy on each call, so a changed hierarchy needs no
 * bookkeeping here.
 */
#include "engine/render/OverlayRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine::render {
namespace {

// Path of sibling indices from the root; the scene's persistent objects come after the active ones.
std::vector<int> HierarchyKey(const GameObject& o) {
    // Filled from the object up to its root, then reversed, so that comparison starts at the
    // outermost ancestor. A parent with key {0, 2} sorts before its child {0, 2, 0}, because a
    // prefix compares as less.
    std::vector<int> key;
    for (const GameObject* p = &o; p; p = p->parent()) key.push_back(p->transform().GetSiblingIndex());
    key.push_back(o.scene() && o.scene()->name() == "DontDestroyOnLoad" ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

std::vector<OverlayRoot*>& OverlayRoot::List() {
    static std::vector<OverlayRoot*> list;
    return list;
}

void OverlayRoot::CollectOccluders(const DrawContext&, std::vector<RectF>&) {}

const std::vector<OverlayRoot*>& OverlayRoot::Enabled() { return List(); }

void OverlayRoot::OnEnable() { List().push_back(this); }

void OverlayRoot::OnDisable() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<OverlayRoot*> OverlayRoot::InDrawOrder() {
    std::vector<std::pair<std::pair<int, std::vector<int>>, OverlayRoot*>> keyed;
    for (OverlayRoot* o : List()) keyed.push_back({{o->overlayOrder(), HierarchyKey(o->gameObject())}, o});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<OverlayRoot*> out;
    for (auto& k : keyed) out.push_back(k.second);
    return out;
}

}  // namespace engine::render
