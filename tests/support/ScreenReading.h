#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/harness/GameHarness.h"

#include <string>

namespace test {

/// Whether the widget at `path` is on the screen (present and active with all its parents).
inline bool Shown(GameHarness& h, const std::string& path) {
    engine::GameObject* o = h.Find(path);
    return o != nullptr && o->activeInHierarchy();
}

inline engine::ui::Text* TextAt(GameHarness& h, const std::string& path) {
    engine::GameObject* o = h.Find(path);
    return o != nullptr ? o->GetComponent<engine::ui::Text>() : nullptr;
}

/// The text of the label at `path`; "<missing>" when there is none.
inline std::string Say(GameHarness& h, const std::string& path) {
    engine::ui::Text* t = TextAt(h, path);
    return t != nullptr ? t->text() : "<missing>";
}

}  // namespace test
