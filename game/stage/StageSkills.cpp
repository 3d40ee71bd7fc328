// The stage controller's half of a skill: the cast with its refusals, the cast and skill effects with their
// places, sounds and shake, and the auto-skill mode with its advert.
#include "game/stage/StageController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Text.h"
#include "game/characters/Hunter.h"
#include "game/model/GameBaseData.h"
#include "game/model/MySkillInfo.h"
#include "game/model/SkillInfo.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/battle/IBattleMenu.h"
#include "game/services/AppEventManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GoogleMobileAdsManager.h"
#include "game/services/SoundCommon.h"
#include "game/stage/BoardShaker.h"
#include "game/stage/StageHud.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <stdexcept>

namespace {

/// Where a skill's effect appears on the field.
enum class SkillPlacement {
    None,        // not placed
    Hero,        // on the hero
    Forward,     // the hero's place plus an offset towards where he faces
    Target,      // on the hero's current target; without one, one unit in front of the hero
    EachTarget,  // one effect on each monster fighting the hero
};

// One row of the table below. The rows are shared and constant, and both the cast and its delayed
// effect read them through PresentationOf.
struct SkillPresentation {
    // Repeats the row's own position as an enum value, so that PresentationOf can notice a row
    // that is out of order.
    Enum_SkillType type;
    /// Seconds from the cast to the skill's effect, sound, shake and damage.
    float effectDelay;
    SkillPlacement placement;
    // Read for Forward alone. Its x counts along the hero's facing and its z is dropped when the
    // effect is placed.
    engine::Vector3 offset;
    // Points at a SoundCommon string that the row does not own; null means the skill plays no
    // sound.
    const std::string* sound;
};

// The rows stand in the order of the enum values, because PresentationOf uses the value as the
// index. A new skill type needs its row at that same position and a larger array size here and
// below.
const std::array<SkillPresentation, 13>& PresentationTable() {
    using P = SkillPlacement;
    using T = Enum_SkillType;
    static const std::array<SkillPresentation, 13> table{{
        {T::None, 0.4f, P::None, {}, nullptr},
        {T::CuttingSoul, 0.55f, P::Forward, {2.0f, 0.0f, 0.0f}, &SoundCommon::SFX_SKILL_CUTTING_SOUL},
        {T::SoulBlade, 0.55f, P::Target, {}, &SoundCommon::SFX_SKILL_SOUL_BLADE},
        {T::ShadowBlade, 0.65f, P::Hero, {}, &SoundCommon::SFX_SKILL_SHADOW_BLADE},
        {T::FrenzyDestroyer, 0.6f, P::Hero, {}, &SoundCommon::SFX_SKILL_FRENZY_DESTROYER},
        // The target may be gone by the time the effect appears: it then lands in front of the hero too.
        {T::PredatorHunt, 0.55f, P::Target, {}, &SoundCommon::SFX_SKILL_PREDATOR_HUNT},
        {T::BloodyHunt, 0.55f, P::Forward, {3.2f, 0.0f, 0.0f}, &SoundCommon::SFX_SKILL_BLOODY_HUNT},
        {T::MortalSword, 0.55f, P::Target, {}, &SoundCommon::SFX_SKILL_MORTAL_SWORD},
        {T::DarkAttack, 1.0f, P::EachTarget, {}, &SoundCommon::SFX_SKILL_DARK_ATTACK},
        {T::CuttingShadow, 0.5f, P::Forward, {2.0f, 0.0f, 0.0f}, &SoundCommon::SFX_SKILL_CUTTING_SHADOW},
        {T::JudgementSpear, 0.7f, P::Target, {}, &SoundCommon::SFX_SKILL_JUDGMENT_SPEAR},
        {T::LucentBlow, 0.5f, P::Forward, {2.0f, 1.0f, 0.0f}, &SoundCommon::SFX_SKILL_LUCENT_BLOW},
        {T::DivineCharge, 0.5f, P::Hero, {}, &SoundCommon::SFX_SKILL_DIVINE_CHARGE},
    }};
    return table;
}

/// The presentation of a skill type; a type outside the table is an argument error.
const SkillPresentation& PresentationOf(Enum_SkillType type) {
    // A negative value would turn into a huge index here, so the sign is tested on the int form as
    // well.
    const auto idx = static_cast<std::size_t>(type);
    const auto& table = PresentationTable();
    // The order matters: the range is tested before table[idx] is read. With 13 rows, 12 reaches
    // the last row and 13 throws. The final test catches a row whose type does not match its
    // position.
    if (static_cast<int>(type) < 0 || idx >= table.size() || table[idx].type != type)
        throw std::out_of_range(fmt::format("type: {} is not a skill type", static_cast<int>(type)));
    return table[idx];
}

/// A target-placed skill without a target lands this far in front of the hero.
constexpr engine::Vector3 NoTargetOffset{1.0f, 0.0f, 0.0f};

/// "CuttingSoul" -> "cutting_soul".
std::string SnakeCase(std::string_view name) {
    std::string out;
    for (char c : name) {
        // The character goes through unsigned char because isupper and tolower are undefined for
        // negative char values.
        if (std::isupper(static_cast<unsigned char>(c))) {
            // No underscore goes before the first letter: for "DarkAttack" the D gives "d", and
            // the later A gives "_a", so the result is "dark_attack".
            if (!out.empty()) out += '_';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

// Returns null both for an id outside the list and for a gap inside it, so callers need a single
// null check.
const engine::Prefab* TemplateById(const std::vector<const engine::Prefab*>& templates, int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= templates.size()) return nullptr;
    return templates[static_cast<std::size_t>(id)];
}

}  // namespace

// CuttingSoul gives "fx/skill_cast_cutting_soul" for the cast and "fx/skill_cutting_soul" for the
// effect itself. None gives an empty id, which the template look-up skips.
std::string StageController::SkillEffectId(Enum_SkillType type, bool cast) {
    if (type == Enum_SkillType::None) return {};
    return fmt::format("fx/skill_{}{}", cast ? "cast_" : "", SnakeCase(ToString(type)));
}

// Builds a list indexed by skill id, not by position in the skill table. Ids without a template
// stay null, and the list ends at the highest id that has one, so it must be read through
// TemplateById.
std::vector<const engine::Prefab*> StageController::SkillEffectTemplates(bool cast) {
    std::vector<const engine::Prefab*> templates;
    if (!GameBaseData::HasInstance()) return templates;
    // The effects are particle definitions; their templates are registered with the first look-up.
    if (!engine::PrefabRegistry::Contains(SkillEffectId(Enum_SkillType::CuttingSoul, cast)))
        engine::fx::ParticleEffect::RegisterTemplates();
    for (const SkillInfo& info : GameBaseData::Instance().skillBaseData.skillInfos) {
        // A negative id would become an enormous index in the resize below.
        if (info.id < 0) continue;
        const std::string id = SkillEffectId(info.type, cast);
        if (id.empty()) continue;
        const engine::Prefab* prefab = engine::PrefabRegistry::Find(id);
        if (prefab == nullptr) {
            // A missing template costs the skill its picture and nothing more: the entry stays
            // null and ShowSkill still plays the sound and calls TrySkill.
            engine::Log::Warning(fmt::format("No effect template '{}' for the skill {}", id, info.name));
            continue;
        }
        // Grows to fit the id and fills the new entries with null. A first id of 5 makes six
        // entries, 0 to 4 being null until their own skills turn up.
        if (static_cast<std::size_t>(info.id) >= templates.size()) templates.resize(static_cast<std::size_t>(info.id) + 1);
        templates[static_cast<std::size_t>(info.id)] = prefab;
    }
    return templates;
}

// Returns true when the cast has begun, which the auto-skill loop uses to decide whether to try
// again. It is refused without a living hero who has a target. A repeat (skillAgain) needs no
// mana, pays none and is not counted in the statistics.
bool StageController::ClickSkill2(const MySkillInfo* mySkillInfo, bool useButton, bool skillAgain) {
    if (mySkillInfo == nullptr || !hunter || hunter->GetRemainHp() <= 0 || !hunter->_targetObject) return false;
    const SkillInfo* info = GameBaseData::Instance().GetSkillInfo(mySkillInfo->type);
    if (info == nullptr) return false;
    if (hunter->GetMana() < static_cast<float>(info->mana) && !skillAgain) return false;
    // Looked up before anything is paid, so a bad type costs no mana.
    const SkillPresentation& presentation = PresentationOf(mySkillInfo->type);

    hunter->MoveQuick();
    if (!skillAgain) {
        hunter->_mana -= static_cast<float>(info->mana);
        MyStatisticsInfo::Count(User().myStatisticsInfo.skillCastCount);
    }
    if (useButton) AppEventManager::AppEvent_SKILL_USE();

    // Both routines start together and each waits out its own delay from this moment, so neither
    // one waits for the other.
    StartCoroutine(ShowSkillCast(*info, CastEffectDelay));
    StartCoroutine(ShowSkill(*mySkillInfo, presentation.effectDelay, skillAgain));
    return true;
}

// The skill info is taken by value because the routine outlives the call that started it; a
// reference could dangle after the wait.
engine::Routine StageController::ShowSkillCast(SkillInfo skillInfo, float delayValue) {
    co_await engine::WaitForSeconds(delayValue);
    const engine::Prefab* prefab = TemplateById(_fxSkillCast, skillInfo.id);
    // The hero is tested again because he may have gone during the wait.
    if (prefab == nullptr || !hunter) co_return;
    // The cast effect is a child of the hero and so moves with him, whereas the effect in
    // ShowSkill is placed in the character area and stays where it was put.
    engine::GameObject* fx = engine::Instantiate(*prefab, &hunter->transform());
    fx->transform().SetLocalPosition(engine::Vector3::zero());
}

engine::Routine StageController::ShowSkill(MySkillInfo mySkillInfo, float delayValue, bool skillAgain) {
    co_await engine::WaitForSeconds(delayValue);
    // Nothing but the hero's own skill record is carried over the wait. The base data and the
    // presentation are looked up afresh.
    const SkillInfo* found = GameBaseData::Instance().GetSkillInfo(mySkillInfo.type);
    if (found == nullptr || !hunter) co_return;
    const SkillInfo info = *found;
    const SkillPresentation& presentation = PresentationOf(mySkillInfo.type);

    const engine::Prefab* prefab = TemplateById(_fxSkill, info.id);
    // A missing template, area or placement skips the picture alone; the sound, the shake and the
    // hit below still happen.
    if (prefab != nullptr && characterArea && presentation.placement != SkillPlacement::None) {
        // Positions are local ones and the effect is created under characterArea, so they match as
        // long as the hero and the monsters have that same parent.
        const engine::Vector3 heroPosition = hunter->transform().localPosition();
        const bool facesLeft = hunter->transform().localScale().x < 0;
        const float forward = facesLeft ? -1.0f : 1.0f;
        const auto inFront = [&](engine::Vector3 offset) {
            // With the hero at x 5 and an offset of 2, the effect lands at 7 when he faces right
            // and at 3 when he faces left.
            return heroPosition + engine::Vector3{offset.x * forward, offset.y, 0.0f};
        };
        // The effect faces the hero's way.
        const auto create = [&](engine::Vector3 localPosition) {
            engine::GameObject* fx = engine::Instantiate(*prefab, characterArea.get());
            engine::Vector3 scale = fx->transform().localScale();
            // The sign is flipped instead of being set, so the template's own size is kept: 1.5
            // becomes -1.5.
            if (facesLeft) scale.x = -scale.x;
            fx->transform().SetLocalScale(scale);
            fx->transform().SetLocalPosition(localPosition);
        };
        switch (presentation.placement) {
            case SkillPlacement::Hero: create(heroPosition); break;
            case SkillPlacement::Forward: create(inFront(presentation.offset)); break;
            case SkillPlacement::Target:
                if (hunter->_targetObject)
                    create(hunter->_targetObject->transform().localPosition());
                else
                    create(inFront(NoTargetOffset));
                break;
            case SkillPlacement::EachTarget:
                // Empty references are passed over. With no monster in the list nothing is
                // created, as this placement has no fallback in front of the hero.
                for (const engine::Ref<BaseCharacter>& target : hunter->_targetObjects)
                    if (target) create(target->transform().localPosition());
                break;
            case SkillPlacement::None: break;
        }
    }
    if (presentation.sound != nullptr) AudioManager::PlayEffect(*presentation.sound);
    if (_boardShaker) _boardShaker->Shake(mySkillInfo.type);
    hunter->TrySkill(info, skillAgain);
}

// ---- auto-skill ----

void StageController::SetAutoSkill() {
    // Set before the routines start, because the casting loop tests it on entry. The remaining
    // time must be stored before this call too: with none left, the countdown switches the mode
    // off in its first pass.
    _isActiveAutoSkill = true;
    // One auto-cast and one countdown at a time: a new reward restarts both.
    StopCoroutine(CheckTryTempSkillName);
    StopCoroutine(DoSetAutoSkillTimerName);
    StartCoroutine(CheckTryTempSkill(), CheckTryTempSkillName);
    StartCoroutine(DoSetAutoSkillTimer(), DoSetAutoSkillTimerName);
}

// Restarts the casting and leaves the countdown running, so a change of deck neither adds nor
// loses time. The restart is needed because the old routine may be waiting on a slot of the former
// deck, or may have ended on an empty one.
void StageController::SetAutoSkillWithNewSkillSet() {
    if (!_isActiveAutoSkill) return;
    StopCoroutine(CheckTryTempSkillName);
    StartCoroutine(CheckTryTempSkill(), CheckTryTempSkillName);
}

engine::Routine StageController::CheckTryTempSkill() {
    while (_isActiveAutoSkill) {
        std::vector<int> slots;
        // The filled slots are gathered again after each cast, so the next pick follows the deck
        // active at that time.
        if (const MySkillSetInfo* deck = User().GetActiveSkillSetInfo(static_cast<int>(User().activeSkillIndex)))
            for (int i = 0; i < MySkillSetInfo::SlotCount; ++i)
                if (deck->types[static_cast<std::size_t>(i)] != Enum_SkillType::None) slots.push_back(i);
        // An empty deck ends the routine while the mode stays on; SetAutoSkillWithNewSkillSet
        // starts it again.
        if (slots.empty()) co_return;
        const int slot = slots[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(slots.size())))];
        // The same slot again every second until it casts (mana refills meanwhile).
        bool cast = false;
        while (!cast) {
            co_await engine::WaitForSeconds(AutoSkillPeriod);
            // Time may have run out during the wait: no cast after the paid time.
            if (!_isActiveAutoSkill) co_return;
            // The slot is read anew at each try. The two false arguments mean that no button event
            // is sent and that the cast pays its mana as usual.
            cast = ClickSkill2(User().GetMyActiveSkill(slot), false, false);
        }
    }
}

engine::Routine StageController::DoSetAutoSkillTimer() {
    while (true) {
        UserData& user = User();
        // Takes one off before the wait and stops at 0. Starting from 3, the passes leave 2, 1 and
        // 0, and the one that reaches 0 ends the mode without another wait.
        user.SetAutoSkillTime(user.AutoSkillTime() <= 0 ? 0 : user.AutoSkillTime() - 1);
        if (user.AutoSkillTime() == 0) {
            _isActiveAutoSkill = false;
            StageHud::SetShown(hud.btnAutoSkill, true);
            StageHud::SetShown(hud.objActiveAutoSkill, false);
            co_return;
        }
        StageHud::SetShown(hud.btnAutoSkill, false);
        StageHud::SetShown(hud.objActiveAutoSkill, true);
        if (hud.txtAutoSkillTimer) hud.txtAutoSkillTimer->SetText(UtilityFunctions::GetTimeString(user.AutoSkillTime()));
        co_await engine::WaitForSeconds(AutoSkillPeriod);
    }
}

// Asks for an advert if one is ready. Being offline or having no advert ready both lead to the
// AdLoading tab at the end.
void StageController::ClickAutoSkillAd() {
    if (!UtilityFunctions::IsOffline()) {
        GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance();
        if (ads != nullptr && ads->IsReadyRewardAD()) {
            // The controller may be gone by the time the advert closes.
            engine::Ref<StageController> self(this);
            ads->RewardADRequest(Enum_AD_Type::auto_skill, [self](bool result) {
                if (self) self->RewardAutoSkillADResult(result);
            });
            return;
        }
        AppEventManager::AppEvent_REWARD_AD_LOAD_FAILED(Enum_AD_Type::auto_skill);
        engine::Log::Error("광고 아직 로드 안됨");
    }
    if (botMenu != nullptr) botMenu->ToggleTabSkillDeckOpen(EnumBotTab::AdLoading);
}

void StageController::RewardAutoSkillADResult(bool result) {
    if (!result) {
        engine::Log::Error("광고 보상 획득 실패");
        return;
    }
    // The time is replaced, not added to what is left, and it is stored first because the
    // countdown started by SetAutoSkill reads it.
    User().SetAutoSkillTime(AutoSkillRewardSeconds);
    SetAutoSkill();
}
