/*
 * Runs the skill bar: slots showing one of the player's skill decks, arrows that cycle the decks
 * and dots that mark the current one. Build adopts or creates the scene objects and wires them
 * before the component is first enabled. OnEnable takes the deck from the player record; it and
 * the arrows end in SetSkillDeck, which caches the slots' types and costs, writes the index back
 * and informs the stage. Update compares those cached costs with the hunter's mana, while a tap
 * goes through ClickSkill to the stage.
 */
#include "game/menus/UISkillNavi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/characters/Hunter.h"
#include "game/menus/UISkillButton.h"
#include "game/model/GameBaseData.h"
#include "game/model/MySkillSetInfo.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/stage/StageController.h"

#include <string>

namespace {

const char* DotArt(bool on) { return on ? "icons/page_dot_on" : "icons/page_dot_off"; }

// Mana cost under the icon: white when affordable, the alert red while mana is missing.
const engine::Color ManaAffordable = engine::Color::white();
const engine::Color ManaMissing = engine::Color::FromHex("FF4D4D");

// Adopts the child called `name` if the parent already has one, else creates it. `made` is reset
// on every call and tells the caller to lay out only a new child, so an existing layout stays
// untouched.
engine::ui::UiNode ChildOrNew(engine::ui::UiNode& parent, const std::string& name, bool& made) {
    made = false;
    if (engine::Transform* t = parent.gameObject()->transform().Find(name))
        return engine::ui::UiNode(&t->gameObject(), &parent.style());
    made = true;
    return parent.Child(name);
}

}  // namespace

// The record given to Build wins over the data manager's; null when there is neither, which
// callers must check.
UserData* UISkillNavi::User() const {
    if (userData) return userData;
    if (!DataManager::HasInstance()) return nullptr;
    DataManager* manager = DataManager::Instance();
    return manager ? manager->UserData() : nullptr;
}

void UISkillNavi::SetDot(Enum_SkillNavi navi, bool on) {
    const auto idx = static_cast<std::size_t>(navi);
    // A deck without a wired dot is simply not marked.
    if (idx >= _dotActive.size() || !_dotActive[idx]) return;
    if (auto* image = _dotActive[idx]->GetComponent<engine::ui::Image>()) image->SetSprite(DotArt(on));
}

void UISkillNavi::OnEnable() {
    _skillMana.fill(0);
    UserData* user = User();
    if (user == nullptr) return;
    _curSkillNavi = user->activeSkillIndex;
    // All dots go off first, since the record may name another deck than the one marked when the
    // bar was last shown.
    for (int i = 0; i < DeckCount; ++i) SetDot(static_cast<Enum_SkillNavi>(i), false);
    SetDot(_curSkillNavi, true);
    SetSkillDeck();
}

void UISkillNavi::SetSkillDeck() {
    UserData* user = User();
    if (user == nullptr) return;
    const MySkillSetInfo* deck = user->GetActiveSkillSetInfo(static_cast<int>(_curSkillNavi));
    for (int i = 0; i < SlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        // No deck, or a type without skill info, ends in the else branch and leaves the slot
        // empty.
        const Enum_SkillType type = deck != nullptr ? deck->types[s] : Enum_SkillType::None;
        const SkillInfo* info = GameBaseData::HasInstance() ? GameBaseData::Instance().GetSkillInfo(type) : nullptr;
        if (info != nullptr) {
            _curDeckSkillType[s] = info->type;
            _skillMana[s] = info->mana;
            if (_slotImage[s]) {
                _slotImage[s]->SetSprite(info->iconImage);
                _slotImage[s]->gameObject().SetActive(true);
            }
            // Despite the field's name this text shows the mana cost, not a cooldown.
            if (_txtSlotCooltime[s]) _txtSlotCooltime[s]->SetText(std::to_string(info->mana));
        } else {
            _curDeckSkillType[s] = Enum_SkillType::None;
            _skillMana[s] = 0;
            if (_slotImage[s]) _slotImage[s]->gameObject().SetActive(false);
            if (_txtSlotCooltime[s]) _txtSlotCooltime[s]->SetText({});
            // Update skips empty slots, so a fill left from the previous deck would stay if it
            // were not cleared here.
            if (_slotCooltimeImage[s]) _slotCooltimeImage[s]->SetFillAmount(0);
        }
    }
    // Stored before the stage is told, so the record already names the new deck by then.
    user->activeSkillIndex = _curSkillNavi;
    if (StageController* stage = StageController::Instance()) stage->SetAutoSkillWithNewSkillSet();
}

void UISkillNavi::ClickNext() {
    // The old dot must go off before the index moves, because the index is what finds it.
    SetDot(_curSkillNavi, false);
    _curSkillNavi = static_cast<Enum_SkillNavi>((static_cast<int>(_curSkillNavi) + 1) % DeckCount);
    SetDot(_curSkillNavi, true);
    SetSkillDeck();
}

void UISkillNavi::ClickPrev() {
    SetDot(_curSkillNavi, false);
    // Adding DeckCount keeps the remainder from going negative: with 3 decks, going back from 0
    // gives (0 + 3 - 1) % 3 = 2.
    _curSkillNavi = static_cast<Enum_SkillNavi>((static_cast<int>(_curSkillNavi) + DeckCount - 1) % DeckCount);
    SetDot(_curSkillNavi, true);
    SetSkillDeck();
}

void UISkillNavi::ClickSkill(int idx) {
    if (idx < 0 || idx >= SlotCount) return;
    StageController* stage = StageController::Instance();
    UserData* user = User();
    if (stage == nullptr || user == nullptr) return;
    // The slot's button reacts only when ClickSkill2 reports success; otherwise the tap shows
    // nothing here.
    if (stage->ClickSkill2(user->GetMyActiveSkill(idx), true, false))
        if (const auto& button = _uiSkillButtons[static_cast<std::size_t>(idx)]) button->ClickButton();
}

void UISkillNavi::Update() {
    StageController* stage = StageController::Instance();
    // Without a stage or hunter the fills and colours stay as they last were.
    if (stage == nullptr || !stage->hunter) return;
    hunterMana = stage->hunter->_mana;
    for (int i = 0; i < SlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (_curDeckSkillType[s] == Enum_SkillType::None) continue;
        const float mana = static_cast<float>(_skillMana[s]);
        const bool enough = hunterMana >= mana;
        // The fill is the missing share of the cost: cost 40 with 10 mana gives (40 - 10) / 40 =
        // 0.75. A cost of 0 counts as affordable at any mana from 0 up, so the division is not
        // reached.
        if (_slotCooltimeImage[s]) _slotCooltimeImage[s]->SetFillAmount(enough ? 0.0f : (mana - hunterMana) / mana);
        if (_txtSlotCooltime[s]) _txtSlotCooltime[s]->SetColor(enough ? ManaAffordable : ManaMissing);
    }
}

// Call it once per bar: each call adds another UISkillNavi and further listeners. `user` may be
// null, in which case User() falls back to the data manager.
UISkillNavi* UISkillNavi::Build(engine::ui::UiNode& skills, UserData* user) {
    using engine::ui::Image;
    using engine::ui::UiNode;
    const engine::ui::UiStyle& style = skills.style();
    UiNode* root = &skills;
    std::array<UISkillButton*, SlotCount> buttons{};
    std::array<engine::ui::Button*, SlotCount> presses{};
    std::array<engine::Ref<engine::GameObject>, DeckCount> dots;
    std::array<engine::Ref<engine::ui::Image>, SlotCount> icons, fills;
    std::array<engine::Ref<engine::ui::Text>, SlotCount> costs;

    for (int i = 0; i < SlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        bool made = false;
        UiNode slot = ChildOrNew(*root, "Slot" + std::to_string(i), made);
        // New slots are 190 wide and start 212 apart (20, 232, ...), which leaves a gap of 22.
        if (made) slot.Anchor({0, 0.5f}).Pos(20.0f + static_cast<float>(i) * 212.0f, 10).Size(190, 190).Frame(style.wellFrame);

        // The pressable face: the icon with its missing-mana fill and cost; it punches on a cast.
        UiNode face = slot.Child("Button").Stretch(8, 8, 8, 8).Fill(engine::Color{1, 1, 1, 0});
        UiNode icon = face.Child("Icon").Stretch(6, 6, 6, 6).Image("skills/cutting_soul");
        icon.NoHits();
        UiNode fill = face.Child("Cooltime").Stretch(6, 6, 6, 6).Fill(engine::Color{0.04f, 0.05f, 0.12f, 0.72f});
        fill.image()->SetType(Image::Type::Filled);
        fill.image()->SetFillMethod(Image::FillMethod::Vertical);
        // The shade hangs from the top, so it draws back upwards as mana comes in.
        fill.image()->SetFillOrigin(Image::Top);
        fill.image()->SetFillAmount(0);
        fill.NoHits();
        UiNode cost = face.Child("Mana").Anchor({0.5f, 0}).Pos(0, 2).Size(170, 48);
        engine::ui::TextStyle costStyle = style.number;
        costStyle.size = 38;
        cost.Text({}, costStyle);
        // Negative insets let the flash spill 34 units over every edge: 258 across on a 190 slot.
        // It stays inactive until it is needed.
        UiNode flash = slot.Child("FxClick").Stretch(-34, -34, -34, -34).Image("fx/flash_ring", style.gold);
        flash.NoHits();
        flash.Active(false);

        auto* press = face.Add<engine::ui::Button>();
        // The face is fully transparent, so the icon has to show the pressed state.
        press->SetTargetGraphic(icon.image());
        presses[s] = press;
        auto* button = slot.Add<UISkillButton>();
        button->animation = face.gameObject();
        button->fxClick = flash.gameObject();
        buttons[s] = button;

        icons[s] = icon.image();
        fills[s] = fill.image();
        costs[s] = cost.text();
    }

    bool made = false;
    UiNode next = ChildOrNew(*root, "NextDeck", made);
    if (made) next.Anchor({1, 0.5f}).Pos(-14, 34).Size(124, 124).Frame(style.wellFrame);
    UiNode prev;
    // Unlike the other parts, the back arrow is optional: it is used if the bar has one but never
    // created, and makeArrow skips an empty node.
    if (engine::Transform* t = skills.gameObject()->transform().Find("PrevDeck")) prev = UiNode(&t->gameObject(), &style);

    UiNode pages = ChildOrNew(*root, "Pages", made);
    if (made) pages.Anchor({1, 0.5f}).Pos(-28, -62).Size(96, 30);
    for (int i = 0; i < DeckCount; ++i) {
        UiNode dot = ChildOrNew(pages, "Dot" + std::to_string(i), made);
        if (made) dot.Anchor({0, 0.5f}).Pos(static_cast<float>(i) * 34.0f, 0).Size(26, 26).Image(DotArt(i == 0)).NoHits();
        dots[static_cast<std::size_t>(i)] = dot.gameObject();
    }

    // Added while the bar is inactive, so that its first OnEnable sees the wiring.
    engine::GameObject* bar = skills.gameObject();
    const bool wasActive = bar->activeSelf();
    bar->SetActive(false);
    auto* navi = bar->AddComponent<UISkillNavi>();
    navi->userData = user;
    navi->_dotActive = dots;
    navi->_slotImage = icons;
    navi->_slotCooltimeImage = fills;
    navi->_txtSlotCooltime = costs;
    // The listeners check this reference on each press, so a press that comes after the component
    // is gone does nothing.
    const engine::Ref<UISkillNavi> self(navi);
    for (int i = 0; i < SlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        navi->_uiSkillButtons[s] = buttons[s];
        presses[s]->onClick.AddListener([self, i] {
            if (self) self->ClickSkill(i);
        });
    }
    // The arrows take presses even when laid out as plain frames.
    const auto makeArrow = [self](UiNode& arrow, bool forward) {
        if (!arrow) return;
        for (engine::ui::Graphic* g : arrow.gameObject()->GetComponents<engine::ui::Graphic>()) g->SetRaycastTarget(true);
        auto* b = arrow.Get<engine::ui::Button>();
        // A button that is already there keeps its own target graphic and only gains the listener.
        if (b == nullptr) {
            b = arrow.Add<engine::ui::Button>();
            b->SetTargetGraphic(arrow.image());
        }
        b->onClick.AddListener([self, forward] {
            if (!self) return;
            if (forward)
                self->ClickNext();
            else
                self->ClickPrev();
        });
    };
    makeArrow(next, true);
    makeArrow(prev, false);
    // If the bar was active, OnEnable first runs here and fills the slots; otherwise that waits
    // until the bar is shown.
    bar->SetActive(wasActive);
    return navi;
}
