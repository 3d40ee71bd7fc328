#pragma once

#include <functional>
#include <string_view>

/// What the designer tables are checked against at load.
struct GameDataLoadOptions {
    /// Whether a character template of that id exists (monsters' "template"); empty: not checked.
    std::function<bool(std::string_view)> monsterTemplateExists;
    /// Whether an effect template of that id exists (auras' "fxTemplate"); empty: not checked.
    std::function<bool(std::string_view)> effectTemplateExists;

    /// Monster templates checked against the engine's template registry (register the templates first).
    static GameDataLoadOptions WithPrefabRegistry();
};
