/*
 * Shows one material of a recipe as owned/needed with its picture, and tells the caller whether
 * the player has enough.
 */
#include "game/menus/craft/UIMaterialCell.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/common/EquipView.h"
#include "game/rules/RecipeCrafting.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"

#include <fmt/format.h>

bool UIMaterialCell::SetData(Enum_MaterialType type, int amount) {
    UserData* user = EquipView::Record(userData);
    // Without a record the player owns 0, so only a need of 0 or less is met.
    const int have = user != nullptr ? RecipeCrafting::MaterialAmount(*user, type) : 0;
    if (engine::ui::Text* text = _txtAmount.get()) text->SetText(fmt::format("{}/{}", have, amount));
    if (engine::ui::Image* image = _imgMaterial.get()) {
        const auto idx = static_cast<std::size_t>(type);
        // The cell's own picture is preferred; an index past the list or an empty entry falls back
        // to the game data.
        const std::string art = idx < _imgs.size() && !_imgs[idx].empty()
                                    ? _imgs[idx]
                                    : GameBaseData::Instance().materialBaseData.GetMaterialSprite(type);
        // With no picture name at all, the previous sprite stays.
        if (!art.empty()) image->SetSprite(art);
    }
    return have >= amount;
}
