#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/Enum_MaterialType.h"
#include "game/player/RecordRef.h"

#include <array>
#include <string>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UserData;

/// A material counter: the material's picture and "have/need" from the player's stock.
class UIMaterialCell final : public engine::Component {
public:
    static constexpr std::size_t MaterialTypeCount = 8;

    engine::Ref<engine::ui::Text> _txtAmount;
    engine::Ref<engine::ui::Image> _imgMaterial;
    /// Picture art ids by Enum_MaterialType; empty: the material table's.
    std::array<std::string, MaterialTypeCount> _imgs;
    /// The player record; empty: the data manager's.
    RecordRef userData;

    /// Shows have/amount and the material's picture; whether the player has enough.
    bool SetData(Enum_MaterialType type, int amount);
};
