#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/Enum_SkillNavi.h"
#include "game/model/Enum_SkillType.h"
#include "game/player/RecordRef.h"

#include <array>

namespace engine {
class GameObject;
namespace render {
class Sprite;
}
namespace ui {
class Image;
class Text;
class UiNode;
}  // namespace ui
}  // namespace engine

class UISkillButton;
class UserData;

class BotUIController;
class IStageServices;

/// The battle screen's skill deck: the four skills of the active deck with their mana costs, a fill over
/// each that shows the mana still missing, paging through the three decks (which changes the active one),
/// and casting a skill when its button is pressed. It reloads the active deck each time it is shown.
class UISkillNavi final : public engine::Component {
public:
    /// The bottom menu that hides the deck: the Skill tab and the battle's services.
    engine::Ref<BotUIController> botUIController;
    static constexpr int SlotCount = 4;
    static constexpr int DeckCount = 3;

    /// The player record; empty: the data manager's.
    RecordRef userData;

    std::array<engine::Ref<engine::GameObject>, DeckCount> _dotActive;
    std::array<engine::Ref<engine::ui::Image>, SlotCount> _slotImage;
    /// Filled overlays: the share of the skill's mana still missing.
    std::array<engine::Ref<engine::ui::Image>, SlotCount> _slotCooltimeImage;
    /// The skills' mana costs.
    std::array<engine::Ref<engine::ui::Text>, SlotCount> _txtSlotCooltime;
    const engine::render::Sprite* _defaultSlot = nullptr;
    std::array<engine::Ref<UISkillButton>, SlotCount> _uiSkillButtons;
    Enum_SkillNavi _curSkillNavi = Enum_SkillNavi::First;
    std::array<Enum_SkillType, SlotCount> _curDeckSkillType{Enum_SkillType::None, Enum_SkillType::None,
                                                             Enum_SkillType::None, Enum_SkillType::None};
    std::array<int, SlotCount> _skillMana{};
    float hunterMana = 0;
    /// Over each empty slot: a "+" that opens the skills tab, so an empty deck is never a dead end.
    std::array<engine::Ref<engine::GameObject>, SlotCount> _objAddSkill;
    /// Shown while the whole deck is empty: what the "+" does, or when skills open.
    engine::Ref<engine::ui::Text> _txtEmptyDeck;

    /// The hints' keys in the text table.
    static constexpr const char* EmptyDeckHint = "skill.empty_deck";
    static constexpr const char* EmptyDeckLockedHint = "skill.empty_deck_locked";

    /// Shows deck `_curSkillNavi`, makes it the active deck and restarts auto-skill on it.
    void SetSkillDeck();
    void ClickNext();
    void ClickPrev();
    /// Button `idx` (0-3): casts its skill; the button's feedback plays only when the cast started.
    void ClickSkill(int idx);
    /// The "+" of an empty slot: opens the skills tab once it is unlocked.
    void ClickAddSkill();

    void OnEnable() override;
    void Update() override;

    /// Builds the deck's buttons into `skills` (the skill bar the bottom menu hides while a tab is open) and
    /// adds this component to it. Slots "Slot0".."Slot3", the "PrevDeck" and "NextDeck" arrows and the page
    /// dots "Pages/Dot0".."Dot2" already laid out there are used; missing ones are made.
    static UISkillNavi* Build(engine::ui::UiNode& skills, BotUIController& bot);

private:
    UserData* User() const;
    IStageServices* Stage() const;
    void SetDot(Enum_SkillNavi navi, bool on);
    /// The "+" marks and the hint for the deck just shown.
    void SetEmptyDeckInvite(bool deckEmpty);
};
