/*
 * Runs the Craft tab: it lists the recipes of one equipment kind, switches kinds by sub-tab and
 * shows what a craft produced. Build creates the panel and its references; OnEnable and ClickTab
 * then call SetData, which refills the list with recipe cells and hands them the player record,
 * the bottom menu and the callbacks. A finished craft comes back through ShowCraftResult, which
 * opens either the toast or the legend tab. The alert dots mirror prefs kept per kind, and
 * _firstTabType delays clearing the dot of the tab that was open at the start.
 */
#include "game/menus/craft/UITabCraft.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/text/Texts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiStyle.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/craft/RecipeMaking.h"
#include "game/menus/common/TabPanel.h"
#include "game/menus/craft/UIRecipeCell.h"
#include "game/menus/craft/UITabLegendItem.h"
#include "game/model/DataTexts.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/rules/GradeMark.h"
#include "game/rules/PieceComparison.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/stage/StageHud.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

using engine::ui::TextAnchor;
using engine::ui::UiNode;

namespace {

// Position i must hold the kind whose enum value is i + 1, because OnEnable and ClickTab find
// toggles and dots by value minus one. The names array in Build follows the same order.
constexpr std::array<Enum_EquipType, UITabCraft::TypeCount> kTypes{
    Enum_EquipType::Sword, Enum_EquipType::Shield, Enum_EquipType::Helmet, Enum_EquipType::Armor, Enum_EquipType::Ring};

}  // namespace

// A stored value of 1 under this key lights the kind's dot; this class itself writes just 0, to
// put it out.
std::string UITabCraft::RecipeTabKeyOf(Enum_EquipType type) { return fmt::format("{}{}", RecipeTabKey, ToString(type)); }

// Reopens the kind that was last selected and keeps its dot lit for now, so the player can still
// see that it was new.
void UITabCraft::OnEnable() {
    _firstTabType = _currentTabType;
    SetData(_currentTabType, true);
    // A type value of 0 wraps round to a huge index here, and the range check then skips it.
    const auto idx = static_cast<std::size_t>(_currentTabType) - 1;
    // Set without notifying, since a notification would run ClickTab, which fills the list a
    // second time and plays the button sound.
    if (idx < TypeCount)
        if (engine::ui::Toggle* t = _toggles[idx].get()) t->SetIsOnWithoutNotify(true);
}

void UITabCraft::SetData(Enum_EquipType type, bool isFirst) {
    // Clearing comes before the recipe lookup, so a kind without recipes shows an empty list and
    // not the previous kind's cells.
    if (engine::Transform* field = _transRecipeField.get()) EquipView::ClearChildren(*field);
    const std::vector<RecipeInfo>* recipes = GameBaseData::Instance().recipeBaseData.GetRecipeInfo(type);
    if (recipes == nullptr) return;
    if (engine::Transform* field = _transRecipeField.get(); field != nullptr && _recipeCell != nullptr) {
        int n = 0;
        for (const RecipeInfo& recipe : *recipes) {
            engine::GameObject* cell = engine::Instantiate(*_recipeCell, field);
            cell->SetName(fmt::format("Recipe{}", n++));
            if (auto* c = cell->GetComponent<UIRecipeCell>()) {
                // The record has to be in place before the cell's SetData, which reads it for the
                // lock and the counts.
                c->userData = userData;
                c->botUIController = botUIController;
                c->SetData(
                    recipe, [this](const std::vector<MyEquipInfo>& made) { ShowCraftResult(made); },
                    [this](bool active) { SetBlockPanel(active); });
            }
            cell->transform().SetLocalScale(engine::Vector3::one());
        }
    }
    // On opening, the dots are just drawn. The first later call clears the pref of the tab that
    // was open, and None keeps that from happening twice. Opening on Sword and then tapping Ring
    // clears Sword in here and Ring in ClickTab.
    if (isFirst) {
        SetAlert();
    } else if (_firstTabType != Enum_EquipType::None) {
        engine::Prefs::SetInt(RecipeTabKeyOf(_firstTabType), 0);
        _firstTabType = Enum_EquipType::None;
        SetAlert();
    }
}

// A toggle reports being switched off as well as on; the off report is dropped, so changing tabs
// fills the list once.
void UITabCraft::ClickTab(Enum_EquipType type, bool isActive) {
    if (!isActive) return;
    SetData(type, false);
    _currentTabType = type;
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    engine::Prefs::SetInt(RecipeTabKeyOf(type), 0);
    // Hidden after SetData, because SetAlert inside it may have lit this dot again while the pref
    // was still 1.
    StageHud::SetShown(_alerts[static_cast<std::size_t>(type) - 1], false);
}

// The type passed on decides which recipes open, not the method's name: ClickArmorTab opens
// Shield, ClickShoesTab Helmet and ClickGlovesTab Armor.
void UITabCraft::ClickWeaponTab(bool isActive) { ClickTab(Enum_EquipType::Sword, isActive); }
void UITabCraft::ClickArmorTab(bool isActive) { ClickTab(Enum_EquipType::Shield, isActive); }
void UITabCraft::ClickShoesTab(bool isActive) { ClickTab(Enum_EquipType::Helmet, isActive); }
void UITabCraft::ClickGlovesTab(bool isActive) { ClickTab(Enum_EquipType::Armor, isActive); }
void UITabCraft::ClickJewel1Tab(bool isActive) { ClickTab(Enum_EquipType::Ring, isActive); }

void UITabCraft::SetAlert() {
    for (const auto& alert : _alerts) StageHud::SetShown(alert, false);
    for (std::size_t i = 0; i < TypeCount; ++i) {
        const std::string key = RecipeTabKeyOf(kTypes[i]);
        // A key that was never stored gives no dot, and neither does a value other than 1.
        StageHud::SetShown(_alerts[i], engine::Prefs::HasKey(key) && engine::Prefs::GetInt(key) == 1);
    }
}

// Counts the pieces per grade and shows one row for each grade that occurs, up to and including
// lastGrade. Three pieces of grade 0 and one of grade 2 give "x3" in the first place and "x1"
// directly below it. The rows share the first piece's picture, which suits a batch made from one
// recipe.
void UITabCraft::FillResultRows(const std::vector<MyEquipInfo>& equipInfos, Enum_Grade lastGrade,
                                const std::array<engine::Ref<engine::GameObject>, GradeCount>& rows,
                                const std::array<engine::Ref<engine::ui::Image>, GradeCount>& images,
                                const std::array<engine::Ref<engine::ui::Image>, GradeCount>& backgrounds,
                                const std::array<engine::Ref<engine::ui::Text>, GradeCount>& texts,
                                const std::array<std::string, GradeCount>& gradeArt) {
    for (const auto& row : rows) StageHud::SetShown(row, false);
    const std::string firstArt = equipInfos.empty() ? std::string{} : EquipView::ItemArt(equipInfos.front());
    // The grades made stack from the first row's place down, with no gap for a grade not made.
    auto* firstRow = rows[0] ? engine::ui::RectTransform::Of(*rows[0]) : nullptr;
    // Read before rows are moved. Row 0 can only be placed with shown at 0, which is its own
    // position, so repeated calls do not make the stack drift.
    const engine::Vector2 first = firstRow != nullptr ? firstRow->anchoredPosition() : engine::Vector2{};
    float shown = 0;
    for (std::size_t g = 0; g <= static_cast<std::size_t>(lastGrade) && g < GradeCount; ++g) {
        int count = 0;
        for (const MyEquipInfo& e : equipInfos)
            if (static_cast<std::size_t>(e.grade) == g) ++count;
        if (count <= 0) continue;
        if (engine::ui::Text* t = texts[g].get()) t->SetText(fmt::format("x{}", count));
        if (engine::ui::Image* i = images[g].get(); i != nullptr && !firstArt.empty()) i->SetSprite(firstArt);
        if (engine::ui::Image* b = backgrounds[g].get()) b->SetSprite(gradeArt[g]);
        StageHud::SetShown(rows[g], true);
        if (auto* rect = rows[g] && firstRow != nullptr ? engine::ui::RectTransform::Of(*rows[g]) : nullptr)
            rect->SetAnchoredPosition({first.x, first.y - ResultRowStep * shown});
        shown += 1;
    }
}

// One Epic piece sends the whole batch to the legend tab, and then neither the toast nor the list
// refill below happens. Otherwise the toast lists the batch by grade and describes its best piece.
void UITabCraft::ShowCraftResult(const std::vector<MyEquipInfo>& equipInfos) {
    AudioManager::PlayEffect(SoundCommon::SFX_REWARD_POPUP);
    for (const MyEquipInfo& e : equipInfos)
        if (e.grade == Enum_Grade::Epic) {
            ShowLegendPopup(equipInfos);
            return;
        }
    StageHud::SetShown(_blockPanel, true);
    StageHud::SetShown(_objToast, true);
    // Legend is also the last row that Build creates for the toast, so the two limits have to
    // change together.
    FillResultRows(equipInfos, Enum_Grade::Legend, _objResults, _imgResults, _imgResultBackgrounds, _txtResults, _imgGrades);
    const MyEquipInfo* best = nullptr;
    // Grade decides first and level breaks a tie: grade 2 at level 1 beats grade 1 at level 9. On
    // a full tie the earlier piece stays.
    for (const MyEquipInfo& e : equipInfos)
        if (best == nullptr || e.grade > best->grade || (e.grade == best->grade && e.level > best->level)) best = &e;
    const UserData* user = EquipView::Record(userData);
    StageHud::SetText(_txtBest, best != nullptr && user != nullptr ? DescribePiece(*user, *best) : std::string{});
    // The craft spent stock that other recipes may need too, so the whole list is refilled and not
    // just the pressed cell.
    SetData(_currentTabType, false);
}

// The first line holds grade, level and name; the second holds the main stat and how it compares
// with the player's rival piece. A piece without a main stat gets the first line alone.
std::string UITabCraft::DescribePiece(const UserData& user, const MyEquipInfo& piece) {
    const EquipInfo* info = EquipView::Info(piece);
    std::string text = GradeMark::Tinted(piece.grade, GradeMark::Label(piece.grade)) + " " + EquipView::Level(piece.level) +
                       " " + (info != nullptr ? DataTexts::EquipName(*info) : std::string{});
    const std::optional<AbilityInfo> main = PieceComparison::MainStat(piece);
    if (!main) return text;
    text += "\n" + engine::text::Texts::Get(EquipView::AbilityNameKey(main->type).key) + " " + EquipView::AbilityValue(main->type, main->value);
    const auto& style = engine::ui::UiStyle::Default();
    const auto tint = [](engine::Color c, const std::string& s) {
        // Wraps the text in a colour tag with two hex digits per channel: 255, 128, 0 gives
        // #FF8000. The text object must have rich text on, which Build sets for _txtBest.
        return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", c.R8(), c.G8(), c.B8(), s);
    };
    const int against = PieceComparison::Against(user, piece);
    // No rival means there is nothing to subtract, so this case leaves before RivalValue is read.
    if (PieceComparison::Rival(user, piece) == nullptr)
        return text + "  " + tint(style.gain, engine::text::Texts::Get("craft.better_empty"));
    const float diff = main->value - PieceComparison::RivalValue(user, piece);
    // The wording tells the direction, so the amount is shown without a sign: a main value of 120
    // against 150 gives a diff of -30 and the text shows 30. The choice between better, worse and
    // same comes from Against, not from the sign of diff.
    const std::string by = EquipView::AbilityValue(main->type, std::fabs(diff));
    if (against > 0) return text + "  " + tint(style.gain, engine::text::Texts::Format("craft.better", by));
    if (against < 0) return text + "  " + tint(style.alert, engine::text::Texts::Format("craft.worse", by));
    return text + "  " + engine::text::Texts::Get("craft.same");
}

void UITabCraft::CloseResultPopup() {
    StageHud::SetShown(_blockPanel, false);
    StageHud::SetShown(_objToast, false);
}

// The block panel goes first, so it is hidden even when there is no bottom menu and the method
// stops. The legend panel is then reached through the menu's popup array, with the tab number as
// its index.
void UITabCraft::ShowLegendPopup(const std::vector<MyEquipInfo>& equipInfos) {
    StageHud::SetShown(_blockPanel, false);
    BotUIController* bot = botUIController.get();
    if (bot == nullptr) return;
    bot->ToggleTab(EnumBotTab::LegendItem);
    const engine::Ref<engine::GameObject>& panel = bot->_botPopup[static_cast<std::size_t>(EnumBotTab::LegendItem)];
    if (engine::GameObject* p = panel.get())
        if (auto* legend = p->GetComponent<UITabLegendItem>()) legend->SetData(equipInfos);
}

void UITabCraft::SetBlockPanel(bool isActive) {
    StageHud::SetShown(_blockPanel, isActive);
}

// Closing is asked of the bottom menu, using this tab's own id, and the panel is not hidden
// directly here.
void UITabCraft::Close() {
    if (BotUIController* bot = botUIController.get()) bot->ToggleTab(EnumBotTab::Craft);
}

// Creates hidden rows for grades 0 to count - 1 and leaves the remaining array entries untouched.
// FillResultRows must therefore get a lastGrade of at most count - 1.
void UITabCraft::BuildResultRows(UiNode& parent, float top, std::array<engine::Ref<engine::GameObject>, GradeCount>& rows,
                                 std::array<engine::Ref<engine::ui::Image>, GradeCount>& images,
                                 std::array<engine::Ref<engine::ui::Image>, GradeCount>& backgrounds,
                                 std::array<engine::Ref<engine::ui::Text>, GradeCount>& texts, std::size_t count) {
    const auto& style = parent.style();
    for (std::size_t g = 0; g < count; ++g) {
        const auto grade = static_cast<Enum_Grade>(g);
        UiNode row = parent.Child(fmt::format("Result{}", ToString(grade))).Top(top + ResultRowStep * static_cast<float>(g)).Size(660, 108);
        row.Frame(EquipView::GradeRowArt(grade)).NoHits();
        UiNode pic = row.Child("Item").Anchor({0, 0.5f}).Pos(18, 0).Size(92, 92).Image("ui/white").NoHits();
        row.Child("Grade").Anchor({0.5f, 0.5f}).Pos(-10, 0).Size(220, 60).Image(EquipView::GradeLabelArt(grade)).NoHits();
        UiNode amount = row.Child("Count").Anchor({1, 0.5f}).Pos(-24, 0).Size(200, 70);
        amount.Text("", style.number.With(52).Aligned(TextAnchor::MiddleRight)).NoHits();
        row.Active(false);
        rows[g] = row.gameObject();
        images[g] = pic.image();
        // The background is the row's own frame image, so FillResultRows swaps the art of the row
        // itself.
        backgrounds[g] = row.image();
        texts[g] = amount.text();
    }
}

UITabCraft* UITabCraft::Build(UiNode& tabs, BotUIController& bot) {
    // Both templates are registered before the recipe prefab is looked up below, and RecipeMaking
    // comes first because the recipe cell's template looks it up in turn.
    RecipeMaking::RegisterTemplate();
    UIRecipeCell::RegisterTemplate();
    const auto& style = tabs.style();
    TabPanel panel = TabPanel::Create(tabs, bot, EnumBotTab::Craft, "menu.craft");
    // Taller than the common panel: two recipe cells and a half in view.
    panel.root.rect().SetSizeDelta({-16, TabPanel::FullHeight + 260});
    auto* tab = panel.root.Add<UITabCraft>();
    tab->botUIController = &bot;
    // SetData copies this record and the menu into the cells, so both are set while the tab is
    // being built.
    tab->userData = bot.userData;
    panel.OnClose([tab] { tab->Close(); });
    tab->_recipeCell = engine::PrefabRegistry::Find(UIRecipeCell::TemplateId);
    for (std::size_t g = 0; g < GradeCount; ++g) tab->_imgGrades[g] = EquipView::GradeRowArt(static_cast<Enum_Grade>(g));

    // The five sub-tabs, one toggle group.
    UiNode row = panel.body.Child("SubTabs").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1});
    row.rect().SetSizeDelta({0, 124});
    auto* group = row.Add<engine::ui::ToggleGroup>();
    // These names serve as object names and as the ending of the "equip." text keys, so changing
    // one also changes which caption is looked up.
    const std::array<const char*, TypeCount> names{"Sword", "Shield", "Helmet", "Armor", "Ring"};
    for (std::size_t i = 0; i < TypeCount; ++i) {
        // The tabs start at 6, 206, 406, 606 and 806; at 188 wide, 12 is left between neighbours.
        UiNode t = row.Child(names[i]).Anchor({0, 0.5f}).Pos(6 + 200.0f * static_cast<float>(i), 0).Size(188, 120);
        t.Frame(style.tab.sprite);
        UiNode on = t.Child("On").Stretch().Frame(style.tab.pressedSprite, style.gold).NoHits();
        t.Child("Icon").Top(6).Size(70, 70).Image(EquipView::TypeIconArt(kTypes[i])).NoHits();
        t.Child("Caption").Bottom(4).Size(180, 40).Text(engine::text::TextKey(std::string("equip.") + names[i]), style.body.With(32)).NoHits();
        auto* toggle = t.Add<engine::ui::Toggle>();
        toggle->SetTargetGraphic(t.image());
        toggle->SetGraphic(on.image());
        toggle->SetGroup(group);
        // The first tab starts selected, before a listener is attached; OnEnable later switches on
        // the toggle of the current kind.
        toggle->SetIsOnWithoutNotify(i == 0);
        const Enum_EquipType type = kTypes[i];
        // The kind is captured by value, so each toggle keeps its own. Ring is handled by the
        // default branch.
        toggle->onValueChanged.AddListener([tab, type](bool isOn) {
            switch (type) {
                case Enum_EquipType::Sword: tab->ClickWeaponTab(isOn); break;
                case Enum_EquipType::Shield: tab->ClickArmorTab(isOn); break;
                case Enum_EquipType::Helmet: tab->ClickShoesTab(isOn); break;
                case Enum_EquipType::Armor: tab->ClickGlovesTab(isOn); break;
                default: tab->ClickJewel1Tab(isOn); break;
            }
        });
        tab->_toggles[i] = toggle;
        UiNode alert = t.Child("Alert").Anchor({1, 1}).Pos(6, 6).Size(46, 46).Image("icons/alert_dot").NoHits();
        alert.Active(false);
        tab->_alerts[i] = alert.gameObject();
    }

    UiNode listArea = panel.body.Child("Recipes").Stretch(0, 0, 0, 134);
    UiNode list = TabPanel::ScrollList(listArea);
    tab->_transRecipeField = &list.gameObject()->transform();

    // While the toast is up the cells take no presses; the toast closes on a tap.
    // A card of the tab, not a popup: it takes the presses but dims nothing (only popups dim, the whole screen).
    UiNode block = panel.root.Child("BlockPanel").Stretch().Fill(engine::Color{0, 0, 0, 0});
    block.Active(false);
    tab->_blockPanel = block.gameObject();
    UiNode toast = panel.root.Child("Toast").Size(760, 740).Frame(style.goldPanelFrame);
    EquipView::Clickable(toast, [tab] { tab->CloseResultPopup(); });
    toast.Child("Title").Top(30).Size(600, 70).Text(engine::text::TextKey("craft.crafted"), style.title);
    // The rows begin at 120, below the title that takes 30 to 100. The count is Legend + 1 because
    // grades are numbered from 0 and Legend itself gets a row.
    BuildResultRows(toast, 120, tab->_objResults, tab->_imgResults, tab->_imgResultBackgrounds, tab->_txtResults,
                    static_cast<std::size_t>(Enum_Grade::Legend) + 1);
    UiNode best = toast.Child("Best").Bottom(50).Size(700, 110);
    best.Text("", style.body.With(34)).NoHits();
    // DescribePiece returns colour tags, which would otherwise appear as plain characters.
    best.text()->SetRichText(true);
    tab->_txtBest = best.text();
    toast.Child("Hint").Bottom(8).Size(600, 40).Text(engine::text::TextKey("common.tap_to_close"), style.caption).NoHits();
    toast.Active(false);
    tab->_objToast = toast.gameObject();
    return tab;
}
