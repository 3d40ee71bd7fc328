// Kills, coins, experience and material drops: what a kill pays and how the screen shows it.
#include "game/stage/StageController.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/fx/ObjectPool.h"
#include "engine/ui/Text.h"
#include "game/characters/Hunter.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/battle/IBattleMenu.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/stage/CoinCounter.h"
#include "game/stage/FxMaterial.h"
#include "engine/core/Time.h"
#include "game/stage/NumberDamage.h"
#include "game/stage/StageHud.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace {
constexpr Enum_EquipType kRecipeTypes[] = {Enum_EquipType::Sword, Enum_EquipType::Shield, Enum_EquipType::Helmet,
                                           Enum_EquipType::Armor, Enum_EquipType::Ring};

// Merges a drop into the list by type and appends an entry only when the type is new: 2 and then 3
// of one material leave a single entry of 5.
void AddMaterial(std::vector<MyMaterialInfo>& list, Enum_MaterialType type, int amount) {
    bool found = false;
    for (MyMaterialInfo& entry : list)
        if (entry.type == type) {
            entry.amount += amount;
            found = true;
        }
    if (!found) list.emplace_back(type, amount);
}
}  // namespace

// Books one kill: pay first, then the count, and last the check that may end the stage or the run.
// Dungeon kills pay coins but no experience.
void StageController::AddKillCount(int coin, int xp) {
    if (!_isDungeon) {
        const bool levelUp = User().AddXp(xp);
        SetXpBar();
        if (levelUp) UserLevelUp();
    }
    User().EarnCoin(coin, _isDungeon ? Enum_CoinSource::Dungeon : Enum_CoinSource::Kill);
    engine::ui::Text* text = hud.txtCoin.get();
    // A CoinCounter on the text's object takes over showing the total; without one the text is
    // written directly.
    if (CoinCounter* counter = text != nullptr ? text->gameObject().GetComponent<CoinCounter>() : nullptr)
        counter->Show(User().GetCoin());
    else
        StageHud::SetText(hud.txtCoin, UtilityFunctions::GetAmountWithComma(User().GetCoin()));
    MyStatisticsInfo::Count(User().myStatisticsInfo.killCount);

    _killMonsterNum += 1;
    StageHud::TweenBar(_isDungeon ? hud.sliderDungeonStage : hud.sliderStage, static_cast<float>(_killMonsterNum),
                       0.5f);
    // Compared for equality on purpose: ReturnToStage sets the total to 0, and the count is at
    // least 1 after the increment above, so late kills under the fade match nothing. With a total
    // of 30, the 30th kill alone gets in.
    if (_killMonsterNum == _monsterTotalNum) {
        if (_isDungeon) {
            ReturnToStage();
        } else {
            // Dungeon bosses set _isBoss too, but they take the branch above and are not counted
            // here.
            if (_isBoss) MyStatisticsInfo::Count(User().myStatisticsInfo.bossKillCount);
            SetStage(User().StageNum() + 1);
        }
    }
}

void StageController::AddCoin(int coin, Enum_CoinSource source) {
    User().EarnCoin(coin, source);
    SetCoinUI();
}

void StageController::SetCoinUI() {
    engine::ui::Text* text = hud.txtCoin.get();
    if (CoinCounter* counter = text != nullptr ? text->gameObject().GetComponent<CoinCounter>() : nullptr)
        counter->Show(User().GetCoin());
    else
        StageHud::SetText(hud.txtCoin, UtilityFunctions::GetAmountWithComma(User().GetCoin()));
}

// Redraws level, text and bar together, since a level-up can change the bar's maximum as well as
// its value: 30 of 120 reads "30 / 120" on a bar a quarter full.
void StageController::SetXpBar() {
    const UserData& user = User();
    StageHud::SetText(hud.txtLevel, fmt::format("{}", user.GetLevel()));
    StageHud::SetText(hud.txtXp, fmt::format("{} / {}", user.GetCurrentXp(), user.GetCurrentMaxXp()));
    StageHud::SetBar(hud.sliderXp, 0, static_cast<float>(user.GetCurrentMaxXp()),
                     static_cast<float>(user.GetCurrentXp()));
}

// Plays the celebration only; the level must already have been raised, as AddXp or IncreaseLevel
// does for its callers. Without a template or a canvas the visual is skipped, but the sound and
// the hero's own update still happen.
void StageController::UserLevelUp() {
    if (objLevelUpTemplate != nullptr && hud.canvas) {
        engine::GameObject* fx = engine::Instantiate(*objLevelUpTemplate, &hud.canvas->transform());
        fx->transform().SetLocalPosition({0.0f, 400.0f, 0.0f});
        fx->transform().SetLocalScale(engine::Vector3::one());
    }
    AudioManager::PlayEffect(SoundCommon::SFX_HERO_LEVELUP);
    if (Hunter* hero = hunter.get()) hero->AfterLevelUp();
}

// Purely visual: the money itself is credited in AddKillCount, so returning early here costs the
// player nothing.
void StageController::EarnNewCoin(engine::Vector3 pos) {
    // Coins fly wherever kills pay them, material runs included; the boss runs' bosses are worth none.
    if (_isDungeon && (_dungeonType == DungeonType::SKILL || _dungeonType == DungeonType::RUNE)) return;
    if (_tempCoin == nullptr || !_earnEffectField) return;
    engine::GameObject* coin = engine::fx::ObjectPool::Spawn(*_tempCoin, _earnEffectField.get());
    coin->transform().SetPosition(pos);
    coin->transform().SetLocalScale({100.0f, 100.0f, 100.0f});
    if (engine::GameObject* target = hud.coinUI.get())
        engine::anim::DOMove(coin->transform(), target->transform().position(), 0.5f)
            .SetEase(engine::anim::Ease::InQuad);
    AudioManager::PlayEffect(SoundCommon::SFX_GET_GOLD_FLY);
    // The flying coin's template removes itself after 1.1 s.
    StartCoroutine(CoinFx(), "CoinFx");
}

// Waits as long as the coin's 0.5 s flight, so the sparkle and its sound come as the coin lands.
// The counter is looked up after the wait because it may have gone in the meantime.
engine::Routine StageController::CoinFx() {
    co_await engine::WaitForSeconds(0.5f);
    engine::GameObject* target = hud.coinUI.get();
    if (_coinUIFx == nullptr || target == nullptr) co_return;
    const engine::GameObject* fx = engine::fx::ObjectPool::Spawn(*_coinUIFx, &target->transform());
    fx->transform().SetLocalScale(engine::Vector3::one());
    AudioManager::PlayEffect(SoundCommon::SFX_GET_GOLD_END);
    // The sparkle's template puts it back in the pool after 0.3 s: a handle kept here could meet it again
    // spawned for the next coin.
}

// Rolls an amount for each possible drop and credits it at once; the icons are only a show. In a
// dungeon the amount is also noted in the run's own list, which CountRunReward reads to decide
// whether the reward panel opens.
void StageController::EarnNewMaterial(engine::Vector3 pos, const std::vector<MaterialDropInfo>& materialDropInfo) {
    int shown = 0;
    for (const MaterialDropInfo& entry : materialDropInfo) {
        const int amount = UtilityFunctions::GenMaterialAmount(entry.dropType, User().StageNum());
        if (amount == 0) continue;
        StartCoroutine(ShowFxMaterial(pos, entry.type, shown), "ShowFxMaterial");
        if (_isDungeon) AddMaterial(dungeonRewardMaterial, entry.type, amount);
        AddMaterial(User().myMaterialInfo, entry.type, amount);
        // Counts real drops only, so icons fan out without gaps: rolls of 2, 0 and 1 give indices
        // 0 and 1.
        shown += 1;
    }
}

// Flies one material icon to the material button: a staggered start (index 3 waits 0.15 s), a
// pause at its spot in the fan, then five short hops.
engine::Routine StageController::ShowFxMaterial(engine::Vector3 pos, Enum_MaterialType type, int idx) {
    co_await engine::WaitForSeconds(static_cast<float>(idx) * 0.05f);
    if (_tempEquipMaterial == nullptr || !_earnEffectField) co_return;
    engine::GameObject* icon = engine::fx::ObjectPool::Spawn(*_tempEquipMaterial, _earnEffectField.get());
    if (FxMaterial* fx = icon->GetComponent<FxMaterial>())
        fx->SetData(GameBaseData::Instance().materialBaseData.GetMaterialSprite(type));
    icon->transform().SetPosition(pos);
    icon->transform().SetLocalScale(engine::Vector3::one());
    // Index 0, or one above 3, keeps the drop point; 1 to 3 shift to the lower left, straight
    // below and the lower right.
    engine::Vector3 spread{};
    if (idx == 1) spread = engine::Vector3{0, -40, 0} + engine::Vector3{-40, 0, 0};
    if (idx == 2) spread = {0, -80, 0};
    if (idx == 3) spread = engine::Vector3{0, -40, 0} + engine::Vector3{40, 0, 0};
    icon->transform().SetLocalPosition(icon->transform().localPosition() + spread);
    // The icon can vanish during the waits, so it is held by reference and resolved again after
    // each one.
    engine::Ref<engine::GameObject> ref(icon);
    co_await engine::WaitForSeconds(0.75f);
    // Each hop covers 1/d of what is left, which makes the hops equal: from 500 units away, 1/5 of
    // 500, 1/4 of 400, 1/3 of 300 and 1/2 of 200 are 100 each, and the move after the loop covers
    // the last 100. Reading the button's position every time lets the icon follow it if it moves.
    for (float d : {5.0f, 4.0f, 3.0f, 2.0f}) {
        engine::GameObject* button = hud.materialButton.get();
        engine::GameObject* o = ref.get();
        if (button == nullptr || o == nullptr) co_return;
        const engine::Vector3 from = o->transform().position();
        engine::anim::DOMove(o->transform(), from + (button->transform().position() - from) / d, 0.1f);
        co_await engine::WaitForSeconds(0.1f);
    }
    engine::GameObject* button = hud.materialButton.get();
    if (engine::GameObject* o = ref.get(); o != nullptr && button != nullptr)
        engine::anim::DOMove(o->transform(), button->transform().position(), 0.1f);
    // The amounts were credited before the icon set off, so the recipes are checked against the
    // new stock.
    CheckRecipeStatus();
}

// Only raises the flags: a type that can no longer be made keeps its 1 here.
void StageController::CheckRecipeStatus() {
    for (Enum_EquipType type : kRecipeTypes)
        if (CanMakeEquip(type)) engine::Prefs::SetInt(fmt::format("Recipe_Tab{}", ToString(type)), 1);
}

// Stops at the first recipe whose level, materials and equipment are all met. Not a pure query:
// success also sets the Craft tab's alert. A type without a recipe list gives false.
bool StageController::CanMakeEquip(Enum_EquipType type) {
    const std::vector<RecipeInfo>* recipes = GameBaseData::Instance().recipeBaseData.GetRecipeInfo(type);
    if (recipes == nullptr) return false;
    UserData& user = User();
    for (const RecipeInfo& recipe : *recipes) {
        if (user.GetLevel() < recipe.unlockEquipId) continue;
        bool enough = true;
        for (const MyMaterialInfo& need : recipe.materialInfos) {
            const MyMaterialInfo* have = nullptr;
            for (const MyMaterialInfo& m : user.myMaterialInfo)
                if (m.type == need.type) {
                    have = &m;
                    break;
                }
            // A material with no entry at all counts as too little.
            if (have == nullptr || have->amount < need.amount) {
                enough = false;
                break;
            }
        }
        if (!enough) continue;
        for (const MaterialEquipInfo& need : recipe.materialEquipInfos) {
            // Worn pieces are not ingredients. The slot is the type's number less one, and rings
            // have a second slot, 5. Items match the recipe by type and id, while myId singles out
            // the worn piece: of three matching swords with one worn, two count.
            const MyEquipInfo* worn = user.GetActiveEquipInfo(static_cast<int>(need.type) - 1);
            const MyEquipInfo* secondRing = need.type == Enum_EquipType::Ring ? user.GetActiveEquipInfo(5) : nullptr;
            int count = 0;
            for (const MyEquipInfo& item : user.MyEquipList()) {
                if (item.type != need.type || item.id != need.id) continue;
                if (worn != nullptr && item.myId == worn->myId) continue;
                if (secondRing != nullptr && item.myId == secondRing->myId) continue;
                count += 1;
            }
            if (count < need.amount) {
                enough = false;
                break;
            }
        }
        if (!enough) continue;
        if (botMenu != nullptr) botMenu->SetAlert(EnumBotTab::Craft);
        return true;
    }
    return false;
}

// Places a pooled number one unit above the given point, then lets _numberSpread settle the final
// position and a scale factor from the damage and the current time.
void StageController::ShowNumber(const engine::Prefab* prefab, engine::Vector3 pos, int damage) {
    if (prefab == nullptr || !_earnEffectField) return;
    engine::GameObject* number = engine::fx::ObjectPool::Spawn(*prefab, _earnEffectField.get());
    if (NumberDamage* digits = number->GetComponent<NumberDamage>()) digits->SetData(damage);
    const auto place = _numberSpread.Place(pos + engine::Vector3{0.0f, 1.0f, 0.0f}, damage, engine::Time::time);
    number->transform().SetPosition(place.position);
    number->transform().SetLocalScale(number->transform().localScale() * place.scale);
}

void StageController::ShowDamageNumber(engine::Vector3 pos, int damage, bool) { ShowNumber(_numberDamage, pos, damage); }

void StageController::ShowCriticalDamageNumber(engine::Vector3 pos, int damage, bool) {
    ShowNumber(_numberCritical, pos, damage);
}

// The bar takes the exact mana while the text rounds down, so 9.9 of 50 reads "9 / 50" and a point
// shows only once it is whole. Passing false leaves any tween on the bar running.
void StageController::SetManaGauge(float mana, int maxMana) {
    if (hud.sliderMana)
        StageHud::SetBar(hud.sliderMana, 0, static_cast<float>(maxMana), mana, false);
    else
        engine::Log::Error("NNNN");
    // Every frame: short strings built in place cost far less than a formatted one.
    StageHud::SetText(hud.txtManaAmount,
                      std::to_string(static_cast<int>(std::floor(mana))) + " / " + std::to_string(maxMana));
}
