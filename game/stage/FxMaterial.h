#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace engine::ui {
class Image;
}

/// The icon of a material flying to the material button.
class FxMaterial final : public engine::Component {
public:
    engine::Ref<engine::ui::Image> img;
    /// Shows the picture with this art id.
    void SetData(std::string_view newImg);
};
