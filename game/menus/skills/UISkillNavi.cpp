/*
 * Runs the battle bar's skill deck: its slots, mana covers, page dots and arrows. Build creates or
 * adopts the nodes and wires the buttons; OnEnable then loads the deck last chosen in the player
 * record. An arrow changes _curSkillNavi and calls SetSkillDeck, which refills the per-slot
 * arrays, writes the choice back to the record and tells the stage. Update reads those arrays to
 * compare each cost with the hero's mana.
 */
#include "game/menus/skills/UISkillNavi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/characters/Hunter.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/UIPulse.h"
#include "game/menus/skills/UISkillButton.h"
#include "game/model/GameBaseData.h"
#include "game/model/MySkillSetInfo.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"

#include <algorithm>
#include <string>

namespace {

const char* DotArt(bool on) { return on ? "icons/page_dot_on" : "icons/page_dot_off"; }

// Mana cost under the icon: white when affordable, the alert red while mana is missing.
const engine::Color ManaAffordable = engine::Color::white();
const engine::Color ManaMissing = engine::Color::FromHex("FF4D4D");

// Adopts a child that already exists, so a prepared layout keeps its own placement. Callers
// position and decorate the node when `made` comes back true; the flag is reset on each call, so
// one variable can serve several in a row.
engine::ui::UiNode ChildOrNew(engine::ui::UiNode& parent, const std::string& name, bool& made) {
    made = false;
    if (engine::Transform* t = parent.gameObject()->transform().Find(name))
        return engine::ui::UiNode(&t->gameObject(), &parent.style());
    made = true;
    return parent.Child(name);
}

}  // namespace

IStageServices* UISkillNavi::Stage() const { return botUIController ? botUIController->Stage() : nullptr; }

// The record wired to this component wins over the data manager's; null when neither is there,
// which callers have to check.
UserData* UISkillNavi::User() const {
    if (userData) return userData;
    if (!DataManager::HasInstance()) return nullptr;
    DataManager* manager = DataManager::Instance();
    return manager ? manager->UserData() : nullptr;
}

void UISkillNavi::SetDot(Enum_SkillNavi navi, bool on) {
    const auto idx = static_cast<std::size_t>(navi);
    // The cast to an unsigned type turns a negative index into a huge one, so this one comparison
    // rejects both ends of the range.
    if (idx >= _dotActive.size() || !_dotActive[idx]) return;
    if (auto* image = _dotActive[idx]->GetComponent<engine::ui::Image>()) image->SetSprite(DotArt(on));
}

void UISkillNavi::OnEnable() {
    _skillMana.fill(0);
    UserData* user = User();
    if (user == nullptr) return;
    _curSkillNavi = user->activeSkillIndex;
    // All dots go off first, since the record may name a different deck from the one lit before
    // the bar was hidden.
    for (int i = 0; i < DeckCount; ++i) SetDot(static_cast<Enum_SkillNavi>(i), false);
    SetDot(_curSkillNavi, true);
    SetSkillDeck();
}

// Reloads the slots from the deck _curSkillNavi points at. It also has effects beyond the display:
// the deck becomes the active one in the player record, and the stage is told to take up the new
// set for auto skills.
void UISkillNavi::SetSkillDeck() {
    UserData* user = User();
    if (user == nullptr) return;
    const MySkillSetInfo* deck = user->GetActiveSkillSetInfo(static_cast<int>(_curSkillNavi));
    for (int i = 0; i < SlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const Enum_SkillType type = deck != nullptr ? deck->types[s] : Enum_SkillType::None;
        const SkillInfo* info = GameBaseData::HasInstance() ? GameBaseData::Instance().GetSkillInfo(type) : nullptr;
        // A type without a SkillInfo is treated like an empty slot, so the type and cost arrays
        // never hold a skill the bar could not draw.
        if (info != nullptr) {
            _curDeckSkillType[s] = info->type;
            _skillMana[s] = info->mana;
            if (_slotImage[s]) {
                _slotImage[s]->SetSprite(info->iconImage);
                _slotImage[s]->gameObject().SetActive(true);
            }
            if (_txtSlotCooltime[s]) _txtSlotCooltime[s]->SetText(std::to_string(info->mana));
        } else {
            _curDeckSkillType[s] = Enum_SkillType::None;
            _skillMana[s] = 0;
            if (_slotImage[s]) _slotImage[s]->gameObject().SetActive(false);
            if (_txtSlotCooltime[s]) _txtSlotCooltime[s]->SetText({});
            // Cleared here because Update skips empty slots and would leave the previous skill's
            // cover standing.
            if (_slotCooltimeImage[s]) _slotCooltimeImage[s]->SetFillAmount(0);
        }
    }
    // Has to come after the loop, since the invite reads the _curDeckSkillType values just
    // written. A missing deck counts as empty.
    SetEmptyDeckInvite(deck == nullptr || std::all_of(deck->types.begin(), deck->types.end(), [](Enum_SkillType t) {
                           return t == Enum_SkillType::None;
                       }));
    // Stored before the stage is notified, so the record already names the new deck by then.
    // OnEnable reads the same field to return to this deck.
    user->activeSkillIndex = _curSkillNavi;
    if (IStageServices* stage = Stage()) stage->SetAutoSkillWithNewSkillSet();
}

void UISkillNavi::SetEmptyDeckInvite(bool deckEmpty) {
    const UserData* user = User();
    const bool unlocked = user != nullptr && user->isOverStage20;
    for (std::size_t s = 0; s < _objAddSkill.size(); ++s) {
        // For example, once unlocked, a deck with slots 1 and 3 free shows a "+" on both, while a
        // wholly empty deck shows it on slot 0 alone, leaving room for the hint.
        if (!_objAddSkill[s]) continue;
        // An empty deck shows one breathing "+" beside its hint; a part-filled one a "+" on each free slot.
        // Before the skills tab opens there is nothing a "+" could lead to: only the hint shows.
        _objAddSkill[s]->SetActive(unlocked && _curDeckSkillType[s] == Enum_SkillType::None && (!deckEmpty || s == 0));
        if (auto* pulse = _objAddSkill[s]->GetComponent<UIPulse>()) pulse->SetEnabled(deckEmpty && s == 0);
    }
    if (_txtEmptyDeck) {
        _txtEmptyDeck->gameObject().SetActive(deckEmpty);
        _txtEmptyDeck->SetTextKey(unlocked ? EmptyDeckHint : EmptyDeckLockedHint);
    }
}

void UISkillNavi::ClickAddSkill() {
    const UserData* user = User();
    if (user == nullptr || !user->isOverStage20) return;
    BotUIController* bot = botUIController.get();
    // Stops when the skills tab is already current, so the call below can't toggle a tab that is
    // open.
    if (bot == nullptr || bot->CurrentTab() == EnumBotTab::Skill) return;
    bot->ToggleTab(static_cast<int>(EnumBotTab::Skill));
}

void UISkillNavi::ClickNext() {
    SetDot(_curSkillNavi, false);
    // Wraps past the last deck to the first: with a DeckCount of 3, deck 2 leads to (2 + 1) % 3 =
    // 0.
    _curSkillNavi = static_cast<Enum_SkillNavi>((static_cast<int>(_curSkillNavi) + 1) % DeckCount);
    SetDot(_curSkillNavi, true);
    SetSkillDeck();
}

void UISkillNavi::ClickPrev() {
    SetDot(_curSkillNavi, false);
    // DeckCount is added before the subtraction because % keeps the sign in C++: from deck 0 a
    // plain -1 would stay -1, whereas 0 + 3 - 1 gives 2 for a DeckCount of 3.
    _curSkillNavi = static_cast<Enum_SkillNavi>((static_cast<int>(_curSkillNavi) + DeckCount - 1) % DeckCount);
    SetDot(_curSkillNavi, true);
    SetSkillDeck();
}

void UISkillNavi::ClickSkill(int idx) {
    // The index is used on _uiSkillButtons below, so it is checked before anything else.
    if (idx < 0 || idx >= SlotCount) return;
    IStageServices* stage = Stage();
    UserData* user = User();
    if (stage == nullptr || user == nullptr) return;
    // The skill is taken from the player record rather than from _curDeckSkillType. The button's
    // feedback depends on the returned bool, so a refused cast shows and plays nothing here.
    if (stage->ClickSkill2(user->GetMyActiveSkill(idx), true, false))
        if (const auto& button = _uiSkillButtons[static_cast<std::size_t>(idx)]) button->ClickButton();
}

void UISkillNavi::Update() {
    const IStageServices* stage = Stage();
    const Hunter* hero = stage != nullptr ? stage->Hero() : nullptr;
    // Without a stage or hero the covers and cost colours stay as they were last drawn.
    if (hero == nullptr) return;
    hunterMana = hero->_mana;
    for (int i = 0; i < SlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (_curDeckSkillType[s] == Enum_SkillType::None) continue;
        const float mana = static_cast<float>(_skillMana[s]);
        const bool enough = hunterMana >= mana;
        // The cover shows the missing share of the cost: with 10 mana against a cost of 40 it is
        // (40 - 10) / 40 = 0.75. A cost of 0 is met by any mana that isn't negative, so the
        // division is not reached.
        if (_slotCooltimeImage[s]) _slotCooltimeImage[s]->SetFillAmount(enough ? 0.0f : (mana - hunterMana) / mana);
        if (_txtSlotCooltime[s]) _txtSlotCooltime[s]->SetColor(enough ? ManaAffordable : ManaMissing);
    }
}

// Collects the parts of each slot in local arrays first and adds the component afterwards, because
// the component must not wake before its references are set.
UISkillNavi* UISkillNavi::Build(engine::ui::UiNode& skills, BotUIController& bot) {
    using engine::ui::Image;
    using engine::ui::UiNode;
    const engine::ui::UiStyle& style = skills.style();
    UiNode* root = &skills;
    std::array<UISkillButton*, SlotCount> buttons{};
    std::array<engine::ui::Button*, SlotCount> presses{};
    std::array<engine::Ref<engine::GameObject>, DeckCount> dots;
    std::array<engine::Ref<engine::ui::Image>, SlotCount> icons, fills;
    std::array<engine::Ref<engine::ui::Text>, SlotCount> costs;
    std::array<engine::Ref<engine::GameObject>, SlotCount> adds;

    for (int i = 0; i < SlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        bool made = false;
        UiNode slot = ChildOrNew(*root, "Slot" + std::to_string(i), made);
        // Slots are 194 apart and 180 wide, which leaves a gap of 14: slot 0 sits at 134, slot 1
        // at 328, slot 2 at 522.
        if (made) slot.Anchor({0, 0.5f}).Pos(134.0f + static_cast<float>(i) * 194.0f, 12).Size(180, 180).Frame(style.wellFrame);

        // The pressable face: the icon with its missing-mana fill and cost; it punches on a cast.
        UiNode face = slot.Child("Button").Stretch(8, 8, 8, 8).Fill(engine::Color{1, 1, 1, 0});
        UiNode icon = face.Child("Icon").Stretch(6, 6, 6, 6).Image("skills/cutting_soul");
        icon.NoHits();
        UiNode fill = face.Child("Cooltime").Stretch(6, 6, 6, 6).Fill(engine::Color{0.04f, 0.05f, 0.12f, 0.72f});
        fill.image()->SetType(Image::Type::Filled);
        fill.image()->SetFillMethod(Image::FillMethod::Vertical);
        // The cover hangs from the top, so at 0.75 it hides the upper three quarters and draws up
        // as mana returns.
        fill.image()->SetFillOrigin(Image::Top);
        fill.image()->SetFillAmount(0);
        fill.NoHits();
        UiNode cost = face.Child("Mana").Anchor({0.5f, 0}).Pos(0, 2).Size(170, 48);
        engine::ui::TextStyle costStyle = style.number;
        costStyle.size = 38;
        cost.Text({}, costStyle);
        // A child of the slot and not of the face, so the punch on the face doesn't scale it. The
        // negative insets let it reach 34 beyond the slot on each side.
        UiNode flash = slot.Child("FxClick").Stretch(-34, -34, -34, -34).Image("fx/flash_ring", style.gold);
        flash.NoHits();
        flash.Active(false);

        // Over an empty slot: a faint "+" that leads to the skills tab.
        UiNode add = slot.Child("AddSkill").Stretch(8, 8, 8, 8).Fill(engine::Color{1, 1, 1, 0});
        add.Child("Plus").Size(96, 96).Image("icons/plus", engine::Color{1, 1, 1, 0.7f}).NoHits();
        auto* addPress = add.Add<engine::ui::Button>();
        addPress->SetTargetGraphic(add.image());
        auto* pulse = add.Add<UIPulse>();
        pulse->SetEnabled(false);
        // Stays hidden until SetEmptyDeckInvite decides which slots get one.
        add.Active(false);
        adds[s] = add.gameObject();

        auto* press = face.Add<engine::ui::Button>();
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
    if (made) next.Anchor({1, 0.5f}).Pos(-10, 12).Size(120, 180).Frame(style.wellFrame);
    UiNode prev = ChildOrNew(*root, "PrevDeck", made);
    if (made) prev.Anchor({0, 0.5f}).Pos(0, 12).Size(120, 180).Frame(style.wellFrame);

    // Spans the three slots right of the first while the deck is empty.
    UiNode hint = root->Child("EmptyDeckHint").Anchor({0, 0.5f}).Pos(340, 12).Size(540, 150);
    engine::ui::TextStyle hintStyle = style.number;
    hintStyle.size = 38;
    hintStyle.color = style.gold;
    hint.Text(EmptyDeckHint, hintStyle).NoHits();
    hint.text()->SetWrap(true);
    hint.Active(false);

    UiNode pages = ChildOrNew(*root, "Pages", made);
    if (made) pages.Anchor({0.5f, 0}).Pos(0, -6).Size(96, 26);
    for (int i = 0; i < DeckCount; ++i) {
        UiNode dot = ChildOrNew(pages, "Dot" + std::to_string(i), made);
        // The first dot is lit only as a starting look; OnEnable redraws them all from the record.
        if (made) dot.Anchor({0, 0.5f}).Pos(static_cast<float>(i) * 34.0f, 0).Size(26, 26).Image(DotArt(i == 0)).NoHits();
        dots[static_cast<std::size_t>(i)] = dot.gameObject();
    }

    // Added while the bar is inactive, so that its first OnEnable sees the wiring.
    engine::GameObject* bar = skills.gameObject();
    // Remembered so that a bar that was hidden before the build stays hidden after it.
    const bool wasActive = bar->activeSelf();
    bar->SetActive(false);
    auto* navi = bar->AddComponent<UISkillNavi>();
    navi->userData = bot.userData;
    navi->botUIController = &bot;
    navi->_dotActive = dots;
    navi->_slotImage = icons;
    navi->_slotCooltimeImage = fills;
    navi->_txtSlotCooltime = costs;
    navi->_objAddSkill = adds;
    navi->_txtEmptyDeck = hint.text();
    // The listeners hold this Ref and test it before each call, rather than keeping the raw
    // pointer.
    const engine::Ref<UISkillNavi> self(navi);
    for (int i = 0; i < SlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        navi->_uiSkillButtons[s] = buttons[s];
        presses[s]->onClick.AddListener([self, i] {
            if (self) self->ClickSkill(i);
        });
        // The button can be used without a check, since the loop above added one to each of these
        // nodes.
        adds[s]->GetComponent<engine::ui::Button>()->onClick.AddListener([self] {
            if (self) self->ClickAddSkill();
        });
    }
    // The arrows take presses even when laid out as plain frames.
    const auto makeArrow = [self](UiNode& arrow, bool forward) {
        if (!arrow) return;
        for (engine::ui::Graphic* g : arrow.gameObject()->GetComponents<engine::ui::Graphic>()) g->SetRaycastTarget(true);
        // A Button already in the layout is kept with its own target graphic, so an arrow doesn't
        // end up with two; the listener is added in either case.
        auto* b = arrow.Get<engine::ui::Button>();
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
    // If the bar was active, this is where OnEnable first runs and fills the deck, so the wiring
    // above must be complete by now.
    bar->SetActive(wasActive);
    return navi;
}
