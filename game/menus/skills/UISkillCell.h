#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/Enum_SkillNavi.h"
#include "game/model/Enum_SkillType.h"
#include "game/player/RecordRef.h"

#include <functional>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Slider;
class Text;
class UiNode;
}  // namespace ui
}  // namespace engine

class UserData;

/// One skill of the skills tab (and of the skill-dungeon reward panel): its icon, level, points towards the
/// next level with a gauge, a lock while the skill is at level 0, and a tag while it sits in the deck being
/// viewed. A tap opens the skill's information panel.
class UISkillCell final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _txtLevel;
    /// The tag shown while the skill is in the viewed deck.
    engine::Ref<engine::GameObject> _objEquip;
    engine::Ref<engine::ui::Text> _txtSkillGauge;
    engine::Ref<engine::ui::Slider> _skillGauge;
    engine::Ref<engine::GameObject> _objLock;
    Enum_SkillType _skillType = Enum_SkillType::None;
    engine::Ref<engine::ui::Image> _iconImage;
    std::function<void(Enum_SkillType)> _onClick;
    bool isRewardPopup = false;
    /// The player record; empty: the data manager's.
    RecordRef userData;

    /// Fills the cell from the player's record of its skill. In reward use the cell shows `skillType`,
    /// without lock or tag, and ignores taps.
    void SetData(std::function<void(Enum_SkillType)> onClick, bool isReward = false,
                 Enum_SkillType skillType = Enum_SkillType::None);
    void ClickCell();
    /// Shows the tag when the (unlocked) skill is in a slot of deck `skillNavi`.
    void SetEquipTag(Enum_SkillNavi skillNavi);
    Enum_SkillType GetSkillType() const { return _skillType; }
    /// At level 0 the skill cannot be used: its lock shows.
    bool IsLocked() const { return Locked(); }

    /// Builds a cell of `type` into `cell` (a sized, empty node) and adds this component to it.
    static UISkillCell* Build(engine::ui::UiNode& cell, Enum_SkillType type, UserData* user = nullptr);

private:
    UserData* User() const;
    bool Locked() const;
};
