#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

/// The import popup's list: one button per exported save in the data folder, rebuilt each time it shows.
class UIPopupSaveImport final : public engine::Component {
public:
    /// Where the buttons go.
    engine::Ref<engine::Transform> list;
    engine::Ref<engine::GameObject> emptyNote;

    void OnEnable() override;
};
