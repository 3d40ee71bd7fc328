/*
 * Keeps one list, shared by all world renderers, of those now enabled: OnEnable appends and
 * OnDisable erases, so a pointer must leave the list before its object dies. The layer is held as
 * a SortingLayers index and its name looked up when asked.
 */
#include "engine/render/WorldRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine::render {

std::vector<WorldRenderer*>& WorldRenderer::List() {
    static std::vector<WorldRenderer*> list;
    return list;
}

const std::vector<WorldRenderer*>& WorldRenderer::Enabled() { return List(); }

const std::string& WorldRenderer::sortingLayerName() const { return SortingLayers::NameOf(_sortingLayer); }

void WorldRenderer::SetSortingLayer(std::string_view name) { _sortingLayer = SortingLayers::IndexOf(name); }

float WorldRenderer::SortingY() const { return transform().position().y; }

// By default no opaque area is promised, and out stays untouched.
bool WorldRenderer::OpaqueScreenRect(const DrawContext&, RectF&) const { return false; }

void WorldRenderer::OnEnable() { List().push_back(this); }

void WorldRenderer::OnDisable() {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace engine::render
