/*
 * Shows one craft recipe, counts how many times the player's stock can pay for it, and turns
 * button presses into crafted pieces. SetData stores the recipe and fills the cell;
 * SetRecipeStatus then derives the craft count and the spare equipment lists, and Update repeats
 * that on a timer. A press goes through ClickCraft or ClickCraftAll to CraftOne or CraftAll, which
 * spend the stock, make the pieces and hand them to the completion callback in AfterCraft.
 * RegisterTemplate builds the child objects and fills the references the other methods write to.
 */
#include "game/menus/craft/UIRecipeCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/EquipView.h"
#include "game/model/DataTexts.h"
#include "game/rules/RecipeCrafting.h"
#include "game/menus/craft/RecipeMaking.h"
#include "game/menus/craft/UIMaterialCell.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/services/AppEventManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/stage/StageHud.h"

#include <fmt/format.h>

using engine::ui::TextAnchor;
using engine::ui::UiNode;

namespace {

/// The first ring id of the fifth ring level (the crafting event that marks it).
constexpr int kRingLevel5FirstId = 16;
// Distance between the centres of neighbouring material cells. The cells are 112 wide, so 6 is
// left between them. The tooltip tails stand at half this step, so placing cells and tails with
// different values would make the tails miss their materials.
constexpr float kMaterialPitch = 118.0f;

}  // namespace

UserData* UIRecipeCell::User() const { return EquipView::Record(userData); }

// Without a recipe or a player record the cell counts as open. A level equal to the required one
// is enough: with unlockEquipId 10, level 9 is locked and level 10 is not.
bool UIRecipeCell::IsLocked() const {
    const UserData* user = User();
    return _recipeInfo && user != nullptr && user->GetLevel() < _recipeInfo->unlockEquipId;
}

void UIRecipeCell::SetData(const RecipeInfo& recipeInfo, std::function<void(const std::vector<MyEquipInfo>&)> OnComplete,
                           std::function<void(bool)> OnSetBlockPanel) {
    // Skipping an empty callback lets AfterCraft call SetData with the recipe alone and keep the
    // tab's handlers.
    if (OnComplete) onComplete = std::move(OnComplete);
    if (OnSetBlockPanel) onSetBlockPanel = std::move(OnSetBlockPanel);
    // Stored before IsLocked and SetRecipeStatus run, as both read the recipe from the member and
    // not from the argument.
    _recipeInfo = recipeInfo;
    const EquipInfo* info = GameBaseData::Instance().equipBaseData.GetEquipInfo(recipeInfo.resultEquipInfo.type,
                                                                               recipeInfo.resultEquipInfo.id);
    StageHud::SetText(_txtTitle, DataTexts::EquipName(recipeInfo.resultEquipInfo.type, recipeInfo.resultEquipInfo.id, recipeInfo.name));
    if (engine::ui::Image* image = _imgItem.get(); image != nullptr && info != nullptr) image->SetSprite(info->img);

    const bool locked = IsLocked();
    StageHud::SetShown(_fieldLock, locked);
    // A locked cell stops here with its title, picture and required level; this call leaves the
    // ability rows, material places and counts as they were.
    if (locked) {
        StageHud::SetText(_txtOpenCondition, engine::text::TextKey("common.available_from_level", {std::to_string(recipeInfo.unlockEquipId)}));
        return;
    }

    // Rows past the item's ability list are hidden, and abilities past the fifth get no row. If
    // the result has no table entry, the five rows are all hidden.
    for (std::size_t i = 0; i < AbilityRowCount; ++i) {
        const bool used = info != nullptr && i < info->abilityInfoList.size();
        StageHud::SetShown(_objAbils[i], used);
        if (!used) continue;
        const Enum_AbilityType type = info->abilityInfoList[i].type;
        StageHud::SetText(_txtAbilNames[i], EquipView::AbilityNameKey(type));
        StageHud::SetText(
            _txtAbilAmounts[i],
            EquipView::Number(GameBaseData::Instance().equipBaseData.GetEquipAbilityBaseValue(info->type, type)));
    }

    // The used material cells, centred in the field (the tooltip's tails point at those places).
    const std::vector<MaterialEquipInfo> equips = RecipeCrafting::EquipEntries(recipeInfo);
    // Materials are laid out first and equipment entries get what is left of the four cells. Two
    // materials and one equipment entry give materials 2 and used 3; three materials and two
    // entries are cut from 5 to 4.
    const std::size_t materials = std::min(recipeInfo.materialInfos.size(), MaterialCellCount);
    const std::size_t used = std::min(materials + equips.size(), MaterialCellCount);
    for (std::size_t i = 0; i < MaterialCellCount; ++i) {
        engine::GameObject* cell = _materialCells[i].get();
        if (cell == nullptr) continue;
        cell->SetActive(i < used);
        // Centres the used cells on zero: for used 3 the places are -118, 0 and 118, for used 2
        // they are -59 and 59.
        const float x = (static_cast<float>(i) - (static_cast<float>(used) - 1.0f) * 0.5f) * kMaterialPitch;
        engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(*cell);
        if (rect != nullptr) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    }
    for (std::size_t i = 0; i < materials; ++i)
        if (engine::ui::Image* image = _imgMaterials[i].get()) {
            const std::string art = GameBaseData::Instance().materialBaseData.GetMaterialSprite(recipeInfo.materialInfos[i].type);
            if (!art.empty()) image->SetSprite(art);
        }
    // The first equipment entry's picture goes into the cell right after the materials. When
    // materials fill the four cells, there is no such cell.
    if (!equips.empty() && materials < MaterialCellCount)
        if (engine::ui::Image* image = _imgMaterials[materials].get())
            if (const EquipInfo* need = GameBaseData::Instance().equipBaseData.GetEquipInfo(equips[0].type, equips[0].id))
                image->SetSprite(need->img);
    SetRecipeStatus();
}

// Counts the recipe's entries against the stock and keeps the smallest result, since the scarcest
// entry limits the crafts. With entries good for 4 and 2 crafts, min goes from -1 to 4 to 2. It
// also rebuilds the spare lists that CraftOne and CraftAll consume from.
void UIRecipeCell::SetRecipeStatus() {
    UserData* user = User();
    if (!_recipeInfo || user == nullptr) return;
    const auto& style = engine::ui::UiStyle::Default();
    // An entry beyond the fourth cell has no text to paint, but take still counts it, so it can
    // limit the crafts. The alert colour needs a positive need as well as a shortage, so an entry
    // that asks for nothing keeps the normal colour.
    const auto paint = [&](std::size_t cell, const RecipeCrafting::EntryCount& c) {
        if (cell >= MaterialCellCount) return;
        StageHud::SetText(_txtMaterialAmounts[cell], fmt::format("{}/{}", c.have, c.need));
        if (engine::ui::Text* t = _txtMaterialAmounts[cell].get()) t->SetColor(c.possible <= 0 && c.need > 0 ? style.alert : style.text);
    };
    // Here -1 means no limit found yet, so the first entry with a usable count replaces it.
    // Entries whose possible is negative are passed over.
    int min = -1;
    const auto take = [&min](const RecipeCrafting::EntryCount& c) {
        if (c.possible >= 0 && (min == -1 || c.possible < min)) min = c.possible;
    };
    const std::size_t materials = _recipeInfo->materialInfos.size();
    for (std::size_t i = 0; i < materials; ++i) {
        const MyMaterialInfo& need = _recipeInfo->materialInfos[i];
        const RecipeCrafting::EntryCount c = RecipeCrafting::CountMaterial(*user, need);
        UIMaterialCell* counter = i < MaterialCellCount && _materialCells[i] ? _materialCells[i]->GetComponent<UIMaterialCell>() : nullptr;
        if (counter != nullptr) {
            // The counter gets this cell's record before its SetData runs, so that both count from
            // the same stock.
            counter->userData = userData;
            counter->SetData(need.type, need.amount);  // the picture and have/need; the colour below
        }
        // The template gives the counter and this cell the same amount text, so painting after the
        // counter's SetData decides the final text and colour.
        paint(i, c);
        take(c);
    }
    // Rebuilt from nothing on each refresh, one list per equipment entry in the order of
    // EquipEntries.
    _toBeMaterialEquipInfos.clear();
    const std::vector<MaterialEquipInfo> equips = RecipeCrafting::EquipEntries(*_recipeInfo);
    for (std::size_t k = 0; k < equips.size(); ++k) {
        _toBeMaterialEquipInfos.push_back(RecipeCrafting::SpareEquips(*user, equips[k]));
        const RecipeCrafting::EntryCount c = RecipeCrafting::CountSpares(_toBeMaterialEquipInfos.back(), equips[k].amount);
        paint(materials + k, c);
        take(c);
    }
    _multipleCount = min;
    StageHud::SetText(_txtItemAmount, fmt::format("x{}", min));
    // Exactly one button group is asked to show: a count of 1 or more gives the live pair, while 0
    // and -1 both give the grey one.
    StageHud::SetShown(_btnCraft, min >= 1);
    StageHud::SetShown(_btnCraftDisable, min < 1);
}

void UIRecipeCell::OutputTime() {
    if (_recipeInfo) SetRecipeStatus();
}

// Subtracting the period instead of zeroing keeps the overshoot: elapsed 2.3 leaves 0.3. One call
// does at most one refresh, so after a 5 second frame the remaining 3.0 brings another on the next
// call.
void UIRecipeCell::Update() {
    if (!_recipeInfo) return;
    elapsed += engine::Time::deltaTime;
    if (elapsed < RefreshSeconds) return;
    elapsed -= RefreshSeconds;
    OutputTime();
}

std::vector<AbilityInfo> UIRecipeCell::GetCalculatedAbilityInfos(const std::vector<AbilityBaseInfo>& abilityInfos,
                                                                 int level, float multiple, Enum_EquipType equipType) {
    return GameBaseData::Instance().equipBaseData.GetCalculatedAbilityInfos(abilityInfos, level, multiple, equipType);
}

void UIRecipeCell::SortMyEquipList() {
    if (UserData* user = User()) RecipeCrafting::SortMyEquipList(*user);
}

// Spends one set of entries, makes one piece, sorts the equipment and reports the piece. It does
// not check the craft count itself; ClickCraft does that before calling.
void UIRecipeCell::CraftOne() {
    UserData* user = User();
    if (!_recipeInfo || user == nullptr) return;
    // A differing size means the spare lists do not fit this recipe, so they are rebuilt before
    // ConsumeOne gets them. A recipe without equipment entries passes with both sizes at 0.
    if (_toBeMaterialEquipInfos.size() != RecipeCrafting::EquipEntries(*_recipeInfo).size()) SetRecipeStatus();
    RecipeCrafting::ConsumeOne(*user, *_recipeInfo, _toBeMaterialEquipInfos);
    std::vector<MyEquipInfo> made{RecipeCrafting::MakeOne(*user, *_recipeInfo)};
    SortMyEquipList();
    AfterCraft(made);
}

// Repeats consume and make _multipleCount times, then sorts once and reports the batch in a single
// AfterCraft call, so the tab shows one result for it. A count of 0 or -1 makes nothing, and
// AfterCraft then gets an empty list.
void UIRecipeCell::CraftAll() {
    UserData* user = User();
    if (!_recipeInfo || user == nullptr) return;
    if (_toBeMaterialEquipInfos.size() != RecipeCrafting::EquipEntries(*_recipeInfo).size()) SetRecipeStatus();
    std::vector<MyEquipInfo> made;
    for (int i = 0; i < _multipleCount; ++i) {
        RecipeCrafting::ConsumeOne(*user, *_recipeInfo, _toBeMaterialEquipInfos);
        made.push_back(RecipeCrafting::MakeOne(*user, *_recipeInfo));
    }
    SortMyEquipList();
    AfterCraft(made);
}

void UIRecipeCell::AfterCraft(const std::vector<MyEquipInfo>& made) {
    // The recipe outlives a rebuild of the cells that the result may cause.
    const RecipeInfo recipe = *_recipeInfo;
    if (onComplete) onComplete(made);
    // Recounts after the stock was spent. This matters when the handler leaves the list standing,
    // as UITabCraft does when it goes to the legend popup instead of refilling its recipes.
    SetData(recipe);
    if (BotUIController* bot = botUIController.get()) bot->SetAlert(EnumBotTab::Equipment);
    // The pref key is the kind's bare name, without the RecipeTabKey prefix that UITabCraft puts
    // before it for its sub-tab dots.
    engine::Prefs::SetInt(std::string(ToString(recipe.resultEquipInfo.type)), 1);
}

// Sends one set of events per press, however many pieces were made. It reads _recipeInfo without a
// check, so callers must have a recipe set. A ring with id 15 sends its type alone; id 16 also
// sends StageNumMax.
void UIRecipeCell::SendCraftEvents(bool all) const {
    if (all)
        AppEventManager::AppEvent_CRAFT_USE_ALL();
    else
        AppEventManager::AppEvent_CRAFT_USE_ONE();
    const MaterialEquipInfo& result = _recipeInfo->resultEquipInfo;
    AppEventManager::AppEvent_CRAFT_TYPE(result.type);
    if (result.type == Enum_EquipType::Ring && result.id >= kRingLevel5FirstId)
        if (const UserData* user = User()) AppEventManager::AppEvent_CRAFT_RING_LEVEL_5_STAGE(user->StageNumMax());
}

void UIRecipeCell::ClickCraft() {
    // Below 1 covers both 0, too little stock, and -1, a recipe with no entry that sets a limit.
    if (!_recipeInfo || _multipleCount < 1) return;
    // The effect comes first, while this cell's slot and picture are still there to copy from; the
    // craft may rebuild the list.
    ShowFx();
    // This copy is put back after the craft, so SendCraftEvents reports the recipe that was
    // pressed whatever the completion callback did to the member.
    const RecipeInfo recipe = *_recipeInfo;
    CraftOne();
    _recipeInfo = recipe;
    SendCraftEvents(false);
}

void UIRecipeCell::ClickCraftAll() {
    if (!_recipeInfo || _multipleCount < 1) return;
    ShowFx();
    const RecipeInfo recipe = *_recipeInfo;
    CraftAll();
    _recipeInfo = recipe;
    SendCraftEvents(true);
}

void UIRecipeCell::ShowFx() {
    AudioManager::PlayEffect(SoundCommon::SFX_RECIPE_MAKING);
    if (_fxCraft == nullptr) return;
    // Over the cell's list (the cell itself may be rebuilt by the result), where the item slot is.
    engine::Transform* slot = _itemSlot ? &_itemSlot->transform() : &transform();
    engine::Transform* parent = transform().parent() != nullptr ? transform().parent() : &transform();
    engine::GameObject* fx = engine::Instantiate(*_fxCraft, parent);
    // The effect hangs under the list and not under the slot, so the slot's position is copied to
    // it.
    fx->transform().SetPosition(slot->position());
    fx->transform().SetLocalScale(engine::Vector3::one());
    if (auto* making = fx->GetComponent<RecipeMaking>(); making != nullptr && _imgItem)
        making->SetImageItem(_imgItem->sprite());
}

void UIRecipeCell::ClickInfo() {
    StageHud::SetShown(_fieldCraft, false);
    StageHud::SetShown(_fieldInfo, true);
    // The tooltip points at materials that are now hidden, so it closes with them.
    CloseMaterialInfo();
}

void UIRecipeCell::ClickCloseInfo() {
    StageHud::SetShown(_fieldInfo, false);
    StageHud::SetShown(_fieldCraft, true);
}

// Picks the tail that stands over the tapped cell. The five tails are at -118, -59, 0, 59 and 118:
// three entries sit under tails 0, 2 and 4, two under 1 and 3, and a single one under 2. For three
// entries, idx 1 gives 2 * 1 = 2, the middle tail. An index at or past the materials belongs to
// equipment and gives -1.
int UIRecipeCell::TipTail(int idx, int materials, int entries) {
    if (idx < 0) return -1;
    switch (entries) {
        case 3: return idx < materials ? 2 * idx : -1;
        case 2: return idx < materials ? 2 * idx + 1 : -1;
        case 1: return materials == 1 ? 2 : -1;
        default: return idx < materials ? 0 : -1;  // an equipment cell names no material
    }
}

void UIRecipeCell::ClickMaterialInfo(int idx) {
    if (!_recipeInfo) return;
    // A second tap on the same material closes the tooltip; a tap on another one moves it there.
    if (_isMaterialTipOpen && _materialTipIdx == idx) {
        CloseMaterialInfo();
        return;
    }
    // Clears the tail of the material shown before, so moving the tooltip never leaves two tails
    // visible.
    for (const auto& tail : _objTipTails) StageHud::SetShown(tail, false);
    const int materials = static_cast<int>(_recipeInfo->materialInfos.size());
    const int entries = materials + static_cast<int>(RecipeCrafting::EquipEntries(*_recipeInfo).size());
    const int tail = TipTail(idx, materials, entries);
    if (tail < 0 || tail >= static_cast<int>(TailCount)) {
        CloseMaterialInfo();
        return;
    }
    _materialTipIdx = idx;
    _isMaterialTipOpen = true;
    StageHud::SetShown(_objMaterialTip, true);
    StageHud::SetShown(_objTipTails[static_cast<std::size_t>(tail)], true);
    // An equipment cell's idx would lie past the end of materialInfos; the tail check above has
    // already turned it away.
    const Enum_MaterialType type = _recipeInfo->materialInfos[static_cast<std::size_t>(idx)].type;
    const MaterialBaseData& table = GameBaseData::Instance().materialBaseData;
    StageHud::SetText(_txtMaterialName, table.GetMaterialName(type));
    StageHud::SetText(_txtMaterialDesc, table.GetMaterialDesc(type));
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
}

// The last index stays stored, but the open flag is tested with it, so the next tap on the same
// material opens the tooltip again.
void UIRecipeCell::CloseMaterialInfo() {
    if (!_isMaterialTipOpen) return;
    StageHud::SetShown(_objMaterialTip, false);
    _isMaterialTipOpen = false;
}

void UIRecipeCell::RegisterTemplate() {
    engine::ui::UiBuilder::RegisterTemplate(TemplateId, [](engine::GameObject& root) {
        UiNode cell = engine::ui::UiBuilder::Wrap(&root).Size(980, Height).Frame(engine::ui::UiStyle::Default().plainFrame);
        const auto& style = cell.style();
        auto* c = root.AddComponent<UIRecipeCell>();
        // UITabCraft::Build registers the RecipeMaking template before this one, so it can be
        // found here. With a null prefab ShowFx plays just the sound.
        c->_fxCraft = engine::PrefabRegistry::Find(RecipeMaking::TemplateId);

        UiNode title = cell.Child("Title").Anchor({0, 1}).Pos(28, -12).Size(620, 56);
        title.Text("", style.heading.With(40).With(style.gold).Aligned(TextAnchor::MiddleLeft));
        c->_txtTitle = title.text();

        // The result: tapping it shows its abilities in place of the materials.
        UiNode slot = EquipView::ItemSlot(cell, "Item", 180);
        slot.Anchor({0, 0.5f}).Pos(24, -24);
        EquipView::Clickable(slot, [c] { c->_fieldInfo && c->_fieldInfo->activeSelf() ? c->ClickCloseInfo() : c->ClickInfo(); });
        c->_itemSlot = slot.gameObject();
        // The picture and the count text are looked up by child name, so they depend on
        // EquipView::ItemSlot naming its children Item and Level. The Level text shows the
        // craftable count here.
        c->_imgItem = slot.gameObject()->transform().Find("Item")->gameObject().GetComponent<engine::ui::Image>();
        c->_txtItemAmount = slot.gameObject()->transform().Find("Level")->gameObject().GetComponent<engine::ui::Text>();

        UiNode craft = cell.Child("FieldCraft").Anchor({0, 0.5f}).Pos(226, -24).Size(480, 210);
        c->_fieldCraft = craft.gameObject();
        for (std::size_t i = 0; i < MaterialCellCount; ++i) {
            UiNode m = craft.Child(fmt::format("Material{}", i)).Size(112, 200);
            // Copied per cell for the press handler, which needs this cell's own number after the
            // loop has moved on.
            const int idx = static_cast<int>(i);
            EquipView::Clickable(m, [c, idx] { c->ClickMaterialInfo(idx); });
            UiNode well = m.Child("Well").Top(0).Size(108, 108).Frame(style.wellFrame).NoHits();
            UiNode pic = well.Child("Image").Size(88, 88).Image("icons/material_tooth").NoHits();
            UiNode amount = m.Child("Amount").Top(112).Size(140, 44).Text("", style.number.With(32)).NoHits();
            // The counter shares its text and picture with the cell's own arrays, so both
            // components write to the same objects.
            auto* counter = m.Add<UIMaterialCell>();
            counter->_txtAmount = amount.text();
            counter->_imgMaterial = pic.image();
            c->_materialCells[i] = m.gameObject();
            c->_imgMaterials[i] = pic.image();
            c->_txtMaterialAmounts[i] = amount.text();
        }

        UiNode info = cell.Child("FieldInfo").Anchor({0, 0.5f}).Pos(226, -24).Size(480, 210).Frame(style.wellFrame);
        EquipView::Clickable(info, [c] { c->ClickCloseInfo(); });
        // Five rows at a step of 39 below a margin of 8 take 8 + 5 * 39 = 203 of the field's 210,
        // so a sixth row would not fit.
        for (std::size_t i = 0; i < AbilityRowCount; ++i) {
            UiNode row = info.Child(fmt::format("Abil{}", i)).Anchor({0.5f, 1}).Pos(0, -8 - 39.0f * static_cast<float>(i)).Size(440, 38).NoHits();
            UiNode name = row.Child("Name").Stretch(0, 0, 160, 0).Text("", style.body.With(32).Aligned(TextAnchor::MiddleLeft)).NoHits();
            UiNode value = row.Child("Value").Stretch(280, 0, 0, 0).Text("", style.body.With(32).With(style.gain).Aligned(TextAnchor::MiddleRight)).NoHits();
            row.Active(false);
            c->_objAbils[i] = row.gameObject();
            c->_txtAbilNames[i] = name.text();
            c->_txtAbilAmounts[i] = value.text();
        }
        info.Active(false);
        c->_fieldInfo = info.gameObject();

        // Craft-all lives inside the craft group: usable only while crafting is.
        UiNode buttons = cell.Child("BtnCraft").Anchor({1, 0.5f}).Pos(-20, -10).Size(236, 256);
        buttons.Child("Craft").Top(0).Size(236, 122).Button(style.primary, engine::text::TextKey("craft.craft"), [c] { c->ClickCraft(); });
        UiNode all = buttons.Child("CraftAll").Bottom(0).Size(236, 122);
        all.Button(style.positive, engine::text::TextKey("craft.craft_all"), [c] { c->ClickCraftAll(); });
        c->_btnCraft = buttons.gameObject();
        c->_btnCraftAll = all.gameObject();
        // Same anchor, place and size as the live group, so swapping the two in SetRecipeStatus
        // does not move the buttons.
        UiNode grey = cell.Child("BtnCraftDisable").Anchor({1, 0.5f}).Pos(-20, -10).Size(236, 256);
        UiNode greyOne = grey.Child("Craft").Top(0).Size(236, 122).Button(style.neutral, engine::text::TextKey("common.not_enough"));
        UiNode greyAll = grey.Child("CraftAll").Bottom(0).Size(236, 122);
        greyAll.Button(style.neutral, engine::text::TextKey("craft.craft_all"));
        // Shown disabled (dimmed, taking no press) while not even one can be made.
        for (UiNode* off : {&greyOne, &greyAll}) off->button()->SetInteractable(false);
        grey.Active(false);
        c->_btnCraftDisable = grey.gameObject();
        c->_btnCraftAllDisable = greyAll.gameObject();

        // The material tooltip over the cell's top, its tail pointing down at the material.
        UiNode tip = cell.Child("MaterialTip").Anchor({0, 1}).Pos(226, -6).Size(480, 120).Frame(style.goldPanelFrame);
        EquipView::Clickable(tip, [c] { c->CloseMaterialInfo(); });
        for (std::size_t k = 0; k < TailCount; ++k) {
            // Tail 2 is the centre and neighbours are 59 apart. The tooltip has the same
            // horizontal place and width as FieldCraft, so a tail and a material cell with equal x
            // line up.
            const float x = (static_cast<float>(k) - 2.0f) * kMaterialPitch * 0.5f;
            UiNode tail = tip.Child(fmt::format("Tail{}", k)).Anchor({0.5f, 0}).Pos(x, -22).Size(40, 30);
            tail.Image("icons/arrow_up", style.gold).NoHits();
            // The arrow art points up, so half a turn makes it point down at the material.
            tail.rect().SetLocalRotation(180.0f);
            tail.Active(false);
            c->_objTipTails[k] = tail.gameObject();
        }
        UiNode tipName = tip.Child("Name").Anchor({0.5f, 1}).Pos(0, -10).Size(440, 44).Text("", style.heading.With(34).With(style.gold)).NoHits();
        UiNode tipDesc = tip.Child("Desc").Anchor({0.5f, 0}).Pos(0, 10).Size(450, 60).Text("", style.body.With(32)).NoHits();
        tipDesc.text()->SetWrap(true);
        tip.Active(false);
        c->_objMaterialTip = tip.gameObject();
        c->_txtMaterialName = tipName.text();
        c->_txtMaterialDesc = tipDesc.text();

        // The lock cover takes every press meant for the cell.
        UiNode lock = cell.Child("Lock").Stretch().Fill(engine::Color{0.03f, 0.04f, 0.08f, 0.78f});
        lock.Child("Icon").Anchor({0.5f, 0.5f}).Pos(-210, 0).Size(110, 110).Image("icons/lock").NoHits();
        UiNode condition = lock.Child("Condition").Anchor({0.5f, 0.5f}).Pos(70, 0).Size(520, 80);
        condition.Text("", style.heading.With(44).With(style.gold)).NoHits();
        lock.Active(false);
        // SetData shows this cover while the level is too low. ClickCraft and ClickCraftAll do not
        // test the level themselves, so they rely on the cover taking the press.
        c->_fieldLock = lock.gameObject();
        c->_txtOpenCondition = condition.text();
    });
}
