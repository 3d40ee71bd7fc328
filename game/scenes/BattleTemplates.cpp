/*
 * Registers build recipes for the objects the battle spawns, each a function that fills an empty
 * root object. World objects (hero, monsters, auras, hit and fire sprites, the coin) go to
 * PrefabRegistry, while gauges, damage numbers, UI bursts and the material icon go through
 * UiBuilder. Effects are registered first and characters last, with the monster and boss lists
 * taken from GameBaseData. Characters get their effects through BattleEffect, which prefers a
 * particle version and falls back to the sprite one. Short-lived sprite effects pair an FxMotion,
 * which animates them, with a SelfDestruct that removes them.
 */
#include "game/scenes/BattleTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleSystemData.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/characters/HunterPaladin.h"
#include "game/characters/MonsterBoss.h"
#include "game/characters/MonsterTree.h"
#include "game/menus/common/UIPulse.h"
#include "game/model/GameBaseData.h"
#include "game/stage/FxMaterial.h"
#include "game/stage/FxMotion.h"
#include "game/stage/HpGauge.h"
#include "game/stage/NumberDamage.h"
#include "game/stage/SelfDestruct.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <vector>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;

/// Where each character's head is in its setup pose (world units above its origin): the HP bar rides above.
const std::map<std::string, float, std::less<>>& CharacterTops() {
    static const std::map<std::string, float, std::less<>> tops{
        {"Monster_A_Slime", 1.3f},      {"Monster_A_Boar", 1.4f},       {"Monster_A_Goblin", 1.7f},
        {"Monster_B_Wolf", 1.4f},       {"Monster_B_Beetle", 1.3f},     {"Monster_B_Snake", 1.1f},
        {"Monster_C_Bat", 1.6f},        {"Monster_C_Golem", 1.9f},      {"Monster_C_Skeleton", 1.8f},
        {"Monster_D_Yeti", 2.1f},       {"Monster_D_IceLizard", 1.2f},  {"Monster_D_Harpy", 1.6f},
        {"Monster_Dungeon_Imp", 1.7f},  {"Monster_Dungeon_Ghoul", 1.7f}, {"Monster_Dungeon_Wisp", 1.6f},
        {"Monster_Boss_Dragon", 4.7f},  {"Monster_Boss_Lich", 3.6f},    {"Monster_Boss_Golem", 2.8f},
        {"Monster_Boss_Mimic", 1.4f}};
    return tops;
}

// An id with no entry gets 1.5, so a monster missing from the table still has a bar height. The
// match is exact, and std::less<> lets the map be searched by string_view without building a
// std::string.
float TopOf(std::string_view templateId) {
    const auto& tops = CharacterTops();
    auto it = tops.find(templateId);
    return it != tops.end() ? it->second : 1.5f;
}

/// The skeleton as a child of the character's root, so hurt reactions can squash the body while the root
/// keeps the facing.
engine::anim::SkeletonAnimation* AddSkeleton(GameObject& root, std::string_view skeletonName,
                                             const char* startAnimation) {
    // The returned component sits on this child and not on the root, so its gameObject() is the
    // body; RegisterMonster relies on that to put the knockback animator on the body alone.
    GameObject* body = GameObject::Create("Skeleton", &root.transform());
    auto* animation = body->AddComponent<engine::anim::SkeletonAnimation>(skeletonName, startAnimation, true);
    body->AddComponent<engine::anim::SkeletonRenderer>()->SetSortingLayer("Character");
    return animation;
}

void RegisterHero() {
    engine::PrefabRegistry::Register(BattleTemplateIds::Hero, [](GameObject& root) {
        root.SetTag("Player");
        GameObject* aura = GameObject::Create("Aura", &root.transform());
        auto* hero = root.AddComponent<HunterPaladin>();
        hero->_defaultAttackSpeed = 1.0f;
        hero->_objAura = &aura->transform();
        hero->_fxHit = BattleEffect("hit_spark", BattleTemplateIds::HitSpark);
        hero->SetAnimation(AddSkeleton(root, "hero", "idle"));
    });
}

// The template id doubles as the skeleton name, so a row in the designer data needs a skeleton of
// the same name. Rows with an empty template are skipped. The id is captured by value because the
// builder can run after the caller's string is gone.
void RegisterMonster(const std::string& templateId, bool isBoss) {
    if (templateId.empty()) return;
    engine::PrefabRegistry::Register(templateId, [templateId, isBoss](GameObject& root) {
        const float top = TopOf(templateId);
        if (isBoss) {
            auto* boss = root.AddComponent<MonsterBoss>();
            // The bar rides 0.3 above the head: Monster_Boss_Lich, with its head at 3.6, gets 3.9.
            boss->_hpGaugeGap = top + 0.3f;
            boss->_attackDistance = 1.6f;
            // The fire leaves the mouth: the holder sits so that the cycle's (2.95, 3.3) lands on it.
            GameObject* field = GameObject::Create("FxField", &root.transform());
            // The holder ends at (-1.72, -0.2); adding the cycle's (2.95, 3.3) gives (1.23, 3.1).
            // Each boss gets this same offset, whatever its height in CharacterTops.
            field->transform().SetLocalPosition({1.23f - 2.95f, 3.1f - 3.3f, 0.0f});
            boss->_fxField = field;
            boss->_fxHit = BattleEffect("fire_breath", BattleTemplateIds::FireBreath);
            // The height follows the boss so that sparks land on the body: the Dragon's 4.7 puts
            // them at 2.115, the Mimic's 1.4 at 0.63.
            boss->_hurtFxPosition = {1.6f, top * 0.45f, 0.0f};
            boss->SetFxHurt(BattleEffect("hit_spark", BattleTemplateIds::HitSpark));
            boss->SetAnimation(AddSkeleton(root, templateId, "idle"));
        } else {
            auto* monster = root.AddComponent<MonsterTree>();
            monster->_hpGaugeGap = top + 0.3f;
            monster->SetFxHurt(BattleEffect("hit_spark", BattleTemplateIds::HitSpark));
            engine::anim::SkeletonAnimation* body = AddSkeleton(root, templateId, "idle");
            monster->SetAnimation(body);
            // The reaction moves the body about where it rests, under the root that keeps the facing.
            monster->SetKnockBackAnimator(body->gameObject().AddComponent<engine::anim::Animator>("knockback"));
        }
    });
}

// Captures fillArt as a pointer, not a copy of its text, so callers must pass a literal or other
// storage that outlives the registered template. The same holds for the const char* arguments
// captured by the number and effect helpers below.
void RegisterGauge(const char* id, const char* fillArt, float width, float height) {
    engine::ui::UiBuilder::RegisterTemplate(id, [fillArt, width, height](GameObject& root) {
        engine::ui::UiNode node = engine::ui::UiBuilder::Wrap(&root);
        node.Size(width, height).Frame("ui/gauge_frame").NoHits();
        // Inset by 4 on each side to leave the frame visible, so the hero's 150 x 26 gauge has a
        // 142 x 18 fill.
        engine::ui::UiNode fill = node.Child("Fill").Stretch(4, 4, 4, 4).Image(fillArt).NoHits();
        engine::ui::Image* image = fill.image();
        image->SetType(engine::ui::Image::Type::Filled);
        image->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
        auto* gauge = root.AddComponent<HpGauge>();
        gauge->_imgSlider = image;
    });
}

// Builds a floating number as ten digit images made up front, hands them to NumberDamage with the
// digit sprites, and sets the timing common to normal and critical hits.
void RegisterNumber(const char* id, const char* digitPrefix, float digitWidth, float digitHeight, float rise) {
    // Shared through the captured pointer, so the atlas lookups happen on the first number built
    // and later ones of the same template reuse the list. Order matters: index 3 holds the picture
    // of digit 3.
    auto sprites = std::make_shared<std::vector<const engine::render::Sprite*>>();
    engine::ui::UiBuilder::RegisterTemplate(id, [=](GameObject& root) {
        constexpr int kDigits = 10;  // up to the 32-bit limit
        if (sprites->empty())
            for (int d = 0; d < 10; ++d)
                sprites->push_back(engine::render::SpriteAtlas::Get(fmt::format("{}{}", digitPrefix, d)));
        engine::ui::UiNode node = engine::ui::UiBuilder::Wrap(&root);
        node.Size(digitWidth * kDigits, digitHeight).NoHits();
        auto* number = root.AddComponent<NumberDamage>();
        number->_sprites = *sprites;
        // Closer than the digit's own width, so neighbours overlap slightly: 34 becomes 29.24 and
        // 50 becomes 43.
        number->digitSpacing = digitWidth * 0.86f;
        for (int k = 0; k < kDigits; ++k) {
            engine::ui::UiNode digit = node.Child(fmt::format("Digit{}", k)).Size(digitWidth, digitHeight).NoHits();
            auto* image = digit.Add<engine::ui::Image>();
            image->SetRaycastTarget(false);
            // Starts hidden, so the unused places of a short number stay blank: 57 needs two of
            // the ten.
            digit.Active(false);
            number->_images.emplace_back(image);
        }
        auto* motion = root.AddComponent<FxMotion>();
        motion->drift = {0.0f, rise, 0.0f};
        motion->duration = 0.8f;
        motion->popFrom = 1.6f;
        motion->popSeconds = 0.15f;
        motion->fadeAfter = 0.45f;
        root.AddComponent<SelfDestruct>(0.85f);
    });
}

// Builds a one-sprite world effect. `shape` may be empty; it runs after the duration is set and
// can change any motion field, but the removal time still comes from `seconds`, so a shape that
// altered duration would put the two out of step.
void RegisterWorldFx(const char* id, const char* artId, float seconds, std::function<void(FxMotion&)> shape,
                     const char* sortingLayer = "Effect") {
    engine::PrefabRegistry::Register(id, [=](GameObject& root) {
        auto* sprite = root.AddComponent<engine::render::SpriteRenderer>();
        sprite->SetSprite(engine::render::SpriteAtlas::Get(artId));
        sprite->SetSortingLayer(sortingLayer);
        auto* motion = root.AddComponent<FxMotion>();
        motion->duration = seconds;
        if (shape) shape(*motion);
        // With zero or less no timer is added, and the effect stays until something else removes
        // it.
        if (seconds > 0) root.AddComponent<SelfDestruct>(seconds);
    });
}

// The UI counterpart of RegisterWorldFx: a square image of `size` units that takes no hits. The
// timer is added whatever `seconds` is, so there is no endless form.
void RegisterUiFx(const char* id, const char* artId, float size, float seconds, std::function<void(FxMotion&)> shape) {
    engine::ui::UiBuilder::RegisterTemplate(id, [=](GameObject& root) {
        engine::ui::UiBuilder::Wrap(&root).Size(size, size).Image(artId).NoHits();
        auto* motion = root.AddComponent<FxMotion>();
        motion->duration = seconds;
        if (shape) shape(*motion);
        root.AddComponent<SelfDestruct>(seconds);
    });
}

/// The aura's particle ring and rising motes, in the aura's own colour.
std::shared_ptr<const engine::fx::ParticleSystemData> TintedAura(const engine::fx::ParticleSystemData& base,
                                                                   engine::Color color) {
    // Works on a copy, because each aura colour starts from the same base data and must not tint
    // it for the others.
    auto tinted = std::make_shared<engine::fx::ParticleSystemData>(base);
    tinted->colorMin = engine::Color{color.r, color.g, color.b, base.colorMin.a};
    // Particles range from the aura's colour to one 45% of the way to white; the base's own
    // colorMax is not used. For EmberRing (FF7A29) the blue part goes from about 0.16 to 0.54.
    tinted->colorMax = engine::Color::Lerp(tinted->colorMin, engine::Color::white(), 0.45f);
    // Child systems are tinted the same way at any depth. The child's pointer is replaced in the
    // copy only, and a child without data is left as it is.
    for (auto& child : tinted->children)
        if (child.data) child.data = TintedAura(*child.data, color);
    return tinted;
}

void RegisterAura(const std::string& id, engine::Color color) {
    engine::PrefabRegistry::Register(id, [color](GameObject& root) {
        // A soft glow that breathes behind the hero, a ring at his feet seen at a slant and slowly turning,
        // and the particle rings and motes rising around him.
        GameObject* glowHolder = GameObject::Create("GlowHolder", &root.transform());
        glowHolder->transform().SetLocalPosition({0.0f, 1.1f, 0.0f});
        auto* breath = glowHolder->AddComponent<UIPulse>();
        breath->amplitude = 0.1f;
        breath->periodSeconds = 1.6f;
        GameObject* glow = GameObject::Create("Glow", &glowHolder->transform());
        glow->transform().SetLocalScale({1.4f, 2.2f, 1.0f});
        auto* glowSprite = glow->AddComponent<engine::render::SpriteRenderer>();
        glowSprite->SetSprite(engine::render::SpriteAtlas::Get("fx/glow_soft"));
        glowSprite->SetColor({color.r, color.g, color.b, 0.45f});
        glowSprite->SetSortingLayer("Default");
        GameObject* ringHolder = GameObject::Create("RingHolder", &root.transform());
        // The squash must stay on the holder and the spin on the child. The ring then turns inside
        // a fixed ellipse, scaled 1.5 wide and 0.54 high; with both on one object the flattened
        // ellipse itself would tumble.
        ringHolder->transform().SetLocalScale({1.0f, 0.36f, 1.0f});
        GameObject* ring = GameObject::Create("Ring", &ringHolder->transform());
        ring->transform().SetLocalScale({1.5f, 1.5f, 1.0f});
        auto* ringSprite = ring->AddComponent<engine::render::SpriteRenderer>();
        ringSprite->SetSprite(engine::render::SpriteAtlas::Get("fx/aura_ring"));
        ringSprite->SetColor(color);
        ringSprite->SetSortingLayer("Default");
        auto* turn = ring->AddComponent<FxMotion>();
        turn->spin = 40.0f;
        turn->spinForever = true;
        // When the aura_ring particle data is absent, the aura is just the glow and the turning
        // ring.
        if (auto base = engine::fx::ParticleSystemData::Find("aura_ring")) {
            GameObject* particles = GameObject::Create("Particles", &root.transform());
            engine::fx::ParticleEffect::Build(*particles, TintedAura(*base, color));
        }
    });
}

}  // namespace

const engine::Prefab* BattleEffect(std::string_view particleId, std::string_view fallbackId) {
    const std::string id = fmt::format("fx/{}", particleId);
    // A null result means there is no such particle template, so the sprite one is tried. The
    // second lookup is returned as it is, so callers can receive null when neither id is
    // registered, for example before RegisterBattleTemplates has run.
    if (const engine::Prefab* particles = engine::PrefabRegistry::Find(id)) return particles;
    return engine::PrefabRegistry::Find(fallbackId);
}

void RegisterBattleTemplates() {
    // The particle effects of assets/fx ("fx/<id>"); the sprite effects below stand in where one is missing.
    engine::fx::ParticleEffect::RegisterTemplates();
    // Effects first: characters look theirs up while they are built.
    RegisterWorldFx(BattleTemplateIds::HitSpark, "fx/hit_spark", 0.3f, [](FxMotion& m) {
        m.popFrom = 0.4f;
        m.popSeconds = 0.08f;
        m.growTo = 1.3f;
        m.spin = 40.0f;
        m.fadeAfter = 0.1f;
    });
    RegisterWorldFx(BattleTemplateIds::FireBreath, "fx/fire_breath", 1.0f, [](FxMotion& m) {
        m.popFrom = 0.3f;
        m.popSeconds = 0.2f;
        m.drift = {-1.2f, -0.6f, 0.0f};
        m.growTo = 1.5f;
        m.fadeAfter = 0.6f;
    });
    // The flying coin lives under the UI (scaled by 100 there): a world sprite that removes itself.
    RegisterWorldFx(BattleTemplateIds::Coin, "icons/coin", 1.1f, [](FxMotion& m) { m.spin = 0.0f; });
    RegisterUiFx(BattleTemplateIds::CoinSparkle, "fx/coin_sparkle", 110.0f, 0.3f, [](FxMotion& m) {
        m.popFrom = 0.3f;
        m.growTo = 1.6f;
        m.fadeAfter = 0.1f;
    });
    RegisterUiFx(BattleTemplateIds::LevelUp, "fx/levelup_burst", 520.0f, 1.4f, [](FxMotion& m) {
        m.popFrom = 0.2f;
        m.popSeconds = 0.25f;
        m.growTo = 1.3f;
        m.drift = {0.0f, 60.0f, 0.0f};
        m.fadeAfter = 0.8f;
    });
    RegisterUiFx(BattleTemplateIds::Rebirth, "fx/rebirth_burst", 900.0f, 2.0f, [](FxMotion& m) {
        m.popFrom = 0.1f;
        m.popSeconds = 0.4f;
        m.growTo = 1.4f;
        m.spin = 90.0f;
        m.fadeAfter = 1.2f;
    });
    engine::ui::UiBuilder::RegisterTemplate(BattleTemplateIds::MaterialIcon, [](GameObject& root) {
        engine::ui::UiNode node = engine::ui::UiBuilder::Wrap(&root).Size(84, 84).Image("icons/material_tooth").NoHits();
        auto* fx = root.AddComponent<FxMaterial>();
        fx->img = node.image();
        auto* motion = root.AddComponent<FxMotion>();
        motion->popFrom = 0.3f;
        motion->popSeconds = 0.18f;
        motion->duration = 1.3f;
        motion->fadeAfter = 1.2f;
        // Reaches the button after 0.75 s and five hops of 0.1 s.
        root.AddComponent<SelfDestruct>(1.35f);
    });
    RegisterGauge(BattleTemplateIds::HeroGauge, "ui/gauge_fill_xp", 150.0f, 26.0f);
    RegisterGauge(BattleTemplateIds::MonsterGauge, "ui/gauge_fill_hp", 110.0f, 20.0f);
    RegisterNumber(BattleTemplateIds::NumberDamage, "digits/normal_", 34.0f, 46.0f, 70.0f);
    RegisterNumber(BattleTemplateIds::NumberCritical, "digits/crit_", 50.0f, 66.0f, 95.0f);

    RegisterAura("Fx_Aura_AbyssalFlame", engine::Color::FromHex("A24DFF"));
    RegisterAura("Fx_Aura_EmberRing", engine::Color::FromHex("FF7A29"));
    RegisterAura("Fx_Aura_FrostVeil", engine::Color::FromHex("8FE3FF"));
    RegisterAura("Fx_Aura_HolyHalo", engine::Color::FromHex("FFD84D"));
    RegisterAura("Fx_Aura_StormCrown", engine::Color::FromHex("4DF0FF"));
    RegisterAura("Fx_Aura_VerdantWind", engine::Color::FromHex("6CF04D"));

    RegisterHero();
    // The lists are read at this moment, so the designer data must be loaded first; a list that is
    // empty now registers no characters.
    const MonsterBaseData& monsters = GameBaseData::Instance().monsterBaseData;
    for (const auto* list : {&monsters.monsterInfos, &monsters.dungeonAllMonsterInfos, &monsters.dungeonAMonsterInfos,
                             &monsters.dungeonBMonsterInfos})
        for (const MonsterInfo& info : *list) RegisterMonster(info.Template(), false);
    // These rows are built as MonsterBoss. A template named both here and in the lists above is
    // registered twice, the boss builder second.
    for (const auto* list : {&monsters.bossInfos, &monsters.dungeonSkillBossInfos, &monsters.dungeonRuneBossInfos,
                             &monsters.dungeonCoinBossInfos})
        for (const MonsterInfo& info : *list) RegisterMonster(info.Template(), true);
}
