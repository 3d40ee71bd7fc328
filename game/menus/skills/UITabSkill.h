#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/Enum_SkillNavi.h"
#include "game/model/Enum_SkillType.h"
#include "game/model/SkillInfo.h"
#include "game/player/RecordRef.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
namespace render {
class Sprite;
}
namespace ui {
class Image;
struct PointerEventData;
class RectTransform;
class ScrollRect;
class Text;
class UiNode;
}  // namespace ui
}  // namespace engine

class BotUIController;
class DragDrop;
class DropItemSlot;
class UISkillCell;
class UserData;

/// The skills tab: every skill as a cell, an information panel for the one tapped with Equip or Unequip,
/// the four slots of the deck being viewed, paging through the three decks (which leaves the active deck
/// alone), and placing a skill by dragging its icon onto a slot.
class UITabSkill final : public engine::Component {
public:
    static constexpr int SlotCount = 4;
    static constexpr int DeckCount = 3;
    /// The list's size with the information panel closed (all cells in view) and open (scrolling).
    static constexpr float ListWidth = 900.0f;
    static constexpr float ListHeightClosed = 760.0f;
    static constexpr float ListHeightOpen = 550.0f;
    static constexpr float PanelHeight = 1180.0f;

    // ---- scene wiring ----
    /// The player record; empty: the data manager's.
    RecordRef userData;
    /// The bottom menu; empty: the registered one.
    engine::Ref<BotUIController> botUIController;

    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> scrollContent;
    engine::Ref<engine::GameObject> _objSkillInfo;
    engine::Ref<engine::ui::Image> _imgSelectedSkill;
    engine::Ref<engine::ui::Text> _txtSelectedSkillTitle;
    engine::Ref<engine::ui::Text> _txtSelectedSkillMana;
    engine::Ref<engine::ui::Text> _txtSelectedSkillLv;
    engine::Ref<engine::ui::Text> _txtSelectedSkillDesc;
    engine::Ref<engine::GameObject> _objEquipButton;
    engine::Ref<engine::GameObject> _objUnEquipButton;
    std::vector<engine::Ref<UISkillCell>> _skillCells;
    engine::Ref<engine::GameObject> _dragUI;
    engine::Ref<engine::GameObject> _dragObjectView;
    std::array<engine::Ref<engine::GameObject>, DeckCount> _dotActive;
    std::array<engine::Ref<engine::ui::Image>, SlotCount> _slotImage;
    const engine::render::Sprite* _defaultSlot = nullptr;
    engine::Ref<DragDrop> _dragSkillObj;
    /// The slots that take the drop, by index.
    std::array<engine::Ref<DropItemSlot>, SlotCount> _dropSlots;
    /// "Deck 1" .. "Deck 3" over the slots; "(in use)" marks the battle's deck.
    engine::Ref<engine::ui::Text> _txtDeckName;

    Enum_SkillNavi _curSkillNavi = Enum_SkillNavi::First;
    SkillInfo _selectedSkillInfo;
    Enum_SkillType _clickedSkillType = Enum_SkillType::None;
    bool _isDragging = false;

    void OnEnable() override;

    void SetSkillDeck();
    void SetSkillDeckEquipTag();
    void ClickCell(Enum_SkillType type);
    void ClickCloseSkillInfo();
    /// Equip: opens the drag layer with the selected skill's icon.
    void ClickEquip();
    /// A drag that started on the grid cell of `type`: the skill is held as Equip holds it, and the drag
    /// goes on with the held icon.
    void BeginDragFromGrid(Enum_SkillType type, engine::ui::PointerEventData& data);
    /// A drop (or tap) on slot `idx`: the selected skill replaces what the slot of the viewed deck held.
    void SetDrop(int idx);
    void ClickCancelEquip();
    /// Unequip: clears every slot of the viewed deck holding the selected skill.
    void ClickUnEquip();
    void ClickNext();
    void ClickPrev();
    bool IsDragging() const { return _isDragging; }
    /// Also lights the slots as drop targets while a drag runs.
    void SetDragging(bool dragging);
    /// Whether the drag layer holds a skill waiting for a slot.
    bool IsHoldingSkill() const;
    void Close();

    /// Builds the hidden tab panel under the tab area `tabs` and registers it with the bottom menu.
    static UITabSkill* Build(engine::ui::UiNode& tabs, BotUIController& bot);

private:
    UserData* User() const;
    void SetDot(Enum_SkillNavi navi, bool on);
    void Page(int step);
    void SetListSize(float height, bool scrolling);
    void SetEquipButtons();
};
