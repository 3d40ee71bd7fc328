// The battlefield's feedback pieces, and the stage operations that only menus call.
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/FrameDrawing.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "game/characters/HunterPaladin.h"
#include "game/characters/MonsterTree.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/UIPulse.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/stage/BoardShaker.h"
#include "game/stage/CameraMovement.h"
#include "game/stage/HpGauge.h"
#include "game/stage/NumberDamage.h"
#include "game/stage/StageBackground.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks what the battlefield shows the player and a few stage operations. Damage digits and the
// board shake run on a bare runtime whose manual clock is built with a step of 1/60 s; the other
// tests boot the game through GameHarness, reach into the stage's fields, let simulated time pass
// and then check the result. Drawing is a separate step from simulating, so the test for undrawn
// frames calls RenderFrame itself. The two pool tests snapshot a reused object and a new one into
// plain structs and compare them whole, which works because both objects start in the same frame.
struct Probe {
    engine::Runtime runtime{std::make_unique<engine::ManualClock>(1.0 / 60)};
};

// Boots the game and brings one monster onto a field where no more come.
MonsterTree* BootWithOneMonster(GameHarness& h) {
    // Null means that the boot failed or that the newest monster is not a MonsterTree, so callers
    // assert on the result before using it.
    if (!h.Boot()) return nullptr;
    h.Frame();
    auto* stage = h.Get<StageController>();
    // Stopped before the monster is made by hand, so no automatic spawn can later add to the list
    // or disturb the counts that tests rely on.
    stage->StopCoroutine(StageController::AutoSpawnMonstersName);
    stage->CreateMonster();
    return dynamic_cast<MonsterTree*>(stage->_monsterList.back().get());
}

}  // namespace

// The component is wired by hand: ten sprites named after their digit and five image slots. The
// names of the active images, joined in slot order, then tell which digits are showing.
TEST(StagePresentation, DamageDigitsShowUnitsFirst) {
    Probe p;
    engine::GameObject* root = engine::GameObject::Create("Number");
    auto* number = root->AddComponent<NumberDamage>();
    std::vector<engine::render::Sprite> sprites;
    sprites.reserve(10);
    for (int d = 0; d < 10; ++d) sprites.emplace_back(nullptr, std::to_string(d), 0, 0, 1, 1, engine::Vector2{}, 100, engine::render::SpriteBorder{});
    // The pointers are taken in a second loop, once all ten sprites are in the vector. They stay
    // valid only while the vector does not reallocate.
    for (auto& s : sprites) number->_sprites.push_back(&s);
    for (int k = 0; k < 5; ++k) {
        engine::GameObject* digit = engine::GameObject::Create("Digit", &root->transform());
        number->_images.emplace_back(digit->AddComponent<engine::ui::Image>());
        // Slots start hidden, so an image counted by shown() is one that SetData switched on.
        digit->SetActive(false);
    }
    auto shown = [&] {
        std::string s;
        for (const auto& image : number->_images)
            if (image->gameObject().activeSelf()) s += image->sprite()->name();
        return s;
    };
    number->SetData(0);
    // Zero has no digits at all here, not a single "0".
    EXPECT_EQ(shown(), "");
    number->SetData(7);
    EXPECT_EQ(shown(), "7");
    number->SetData(1203);
    EXPECT_EQ(shown(), "3021");  // image 0 holds the units
}

// Sixty ticks of 1/60 s make one second, which covers the 0.2 s delay, the 0.5 s of shaking and
// some time at rest afterwards.
TEST(StagePresentation, AShakeStartsAfterItsDelayChangesEveryPeriodAndComesToRest) {
    Probe p;
    engine::GameObject* board = engine::GameObject::Create("Board");
    auto* shaker = board->AddComponent<BoardShaker>();
    std::vector<engine::Transform*> layers;
    for (int i = 0; i < 2; ++i) {
        layers.push_back(&engine::GameObject::Create("Layer", &board->transform())->transform());
        shaker->listShakeTargets.emplace_back(layers.back());
    }
    shaker->shakeData.shakeFrequency = 0.05f;
    // After the skill come the delay, the duration and the largest offset on x and y. The loop
    // below holds the layer to these same 0.3 and 0.2 limits.
    shaker->shakeData.shakeInfos.push_back({Enum_SkillType::CuttingSoul, 0.2f, 0.5f, {0.3f, 0.2f}});
    shaker->SetPosition(0, 0);
    EXPECT_FLOAT_EQ(layers[1]->localPosition().x, BoardShaker::LayerSpacing);
    shaker->Shake(Enum_SkillType::SoulBlade);  // no entry: nothing shakes
    EXPECT_FALSE(shaker->runningShake.IsRunning());
    shaker->Shake(Enum_SkillType::CuttingSoul);
    int moves = 0;
    float lastX = 0;
    for (int frame = 0; frame < 60; ++frame) {
        p.runtime.Tick();
        const float x = layers[0]->localPosition().x;
        // Stops a little short of the 0.2 s delay: tick 11 falls at about 0.183 s and is checked,
        // while tick 12 falls on the boundary itself and is left out.
        if (engine::Time::time < 0.19) {
            EXPECT_FLOAT_EQ(x, 0.0f);
        }
        EXPECT_LE(std::abs(x), 0.3f);
        EXPECT_LE(std::abs(layers[0]->localPosition().y), 0.2f);
        // Both layers get the same offset, so their spacing must survive the shake.
        EXPECT_NEAR(layers[1]->localPosition().x - x, BoardShaker::LayerSpacing, 1e-4f);
        // Counts changes of x between ticks, including the final return to rest. 0.5 s at one
        // change per 0.05 s gives about ten, so the bound of six leaves room for timing.
        if (x != lastX) ++moves;
        lastX = x;
    }
    EXPECT_GE(moves, 6);  // about every 0.05 s over half a second
    EXPECT_FLOAT_EQ(layers[0]->localPosition().x, 0.0f);  // back at rest after 0.2 + 0.5 s
    EXPECT_FLOAT_EQ(layers[0]->localPosition().y, 0.0f);
}

TEST(StagePresentation, GaugesFollowTheirCharacterAndTheCameraShiftsOnBossFights) {
    GameHarness h;
    MonsterTree* monster = BootWithOneMonster(h);
    ASSERT_NE(monster, nullptr);
    auto* stage = h.Get<StageController>();
    HpGauge* gauge = monster->_hpGauge.get();
    ASSERT_NE(gauge, nullptr);
    // Standing still, the monster is in the same place when the gauge is moved and when the
    // expected position is worked out below.
    monster->_moveSpeed = 0;
    monster->_hp = monster->_maxHp * 0.4f;
    h.Frame();
    EXPECT_NEAR(gauge->Fill(), 0.4f, 1e-5f);
    const engine::Vector3 want = monster->transform().position() + engine::Vector3{0, monster->_hpGaugeGap, 0};
    EXPECT_NEAR(gauge->transform().position().x, want.x, 1e-3f);
    EXPECT_NEAR(gauge->transform().position().y, want.y, 1e-3f);
    // The raw gauge pointer would dangle after the kill. The Ref turns false once the object is
    // gone, so it can be tested.
    engine::Ref<HpGauge> ref(gauge);
    h.Get<HunterPaladin>()->TryKill(monster, 0, true);
    h.Frame();
    EXPECT_FALSE(ref);  // gone the frame its fill reached 0

    auto* camera = h.Get<CameraMovement>();
    HpGauge* heroGauge = stage->hunter->_hpGauge.get();
    // Read before the boss stage is set up, because the shift is checked relative to this resting
    // position.
    const engine::Vector3 normalGauge = heroGauge->transform().localPosition();
    stage->SetNewBossStageData(10);
    h.Advance(0.1);
    const engine::Vector3 hero = stage->hunter->transform().position();
    // The camera follows in the physics step, at most one step of the hero's walk behind.
    EXPECT_NEAR(camera->transform().position().x - hero.x, camera->_cameraOffset.x + 2.4f, 0.06f);
    EXPECT_FLOAT_EQ(heroGauge->transform().localPosition().x, normalGauge.x - 240.0f);
}

// A headless run leaves the bars and the background's drift where they were while nothing is drawn; a
// drawn frame shows each bar over its monster and the far layers drifted with the camera.
TEST(StagePresentation, WhatUndrawnFramesLeftBehindStandsInPlaceInTheNextDrawnOne) {
    GameHarness h;
    MonsterTree* monster = BootWithOneMonster(h);
    ASSERT_NE(monster, nullptr);
    // From here h.Advance and h.Frame simulate without drawing. The RenderFrame calls below are
    // what bring the visuals up to date.
    engine::FrameDrawing::SetDrawn(false);
    HpGauge* gauge = monster->_hpGauge.get();
    ASSERT_NE(gauge, nullptr);
    h.Advance(0.5);  // it walks towards the hero
    // A lambda, not a stored value: the monster walks on, so the place above it has to be worked
    // out anew at each check.
    const auto over = [&] { return monster->transform().position() + engine::Vector3{0, monster->_hpGaugeGap, 0}; };
    // Proves that the bar really lags behind. If it already stood in place, the checks after the
    // drawing would pass without showing anything.
    ASSERT_GT(std::abs(gauge->transform().position().x - over().x), 0.01f);
    auto renderer = engine::render::Renderer::CreateOffscreen(540, 960);
    engine::render::RenderSystem::RenderFrame(*renderer);
    EXPECT_NEAR(gauge->transform().position().x, over().x, 1e-3f);
    EXPECT_NEAR(gauge->transform().position().y, over().y, 1e-3f);

    auto* background = h.Get<StageBackground>();
    engine::Transform& far = background->tiles.front().far->transform();
    engine::Transform& camera = engine::render::Camera::main()->transform();
    // Moved by hand with no simulated frame in between, so the drawing alone has to bring the far
    // layer along.
    camera.SetPosition(camera.position() + engine::Vector3{1.5f, 0, 0});
    const auto drifted = [&] {
        // The camera's x in the background's own space, scaled by farFollow. With a factor of 0.5,
        // for instance, a camera 3 units along would put the far layer at 1.5.
        return background->transform().InverseTransformPoint(camera.position()).x * background->farFollow;
    };
    ASSERT_GT(std::abs(far.localPosition().x - drifted()), 0.5f);
    engine::render::RenderSystem::RenderFrame(*renderer);
    EXPECT_NEAR(far.localPosition().x, drifted(), 1e-3f);
    // A breathing button waits for the drawing too, and shows there where its breath has come to.
    auto* pulse = engine::GameObject::Create("Breathing")->AddComponent<UIPulse>();
    pulse->periodSeconds = 2.0f;
    h.Advance(0.5);
    // Half a second has passed undrawn, and the scale is still exactly one.
    EXPECT_EQ(pulse->transform().localScale(), engine::Vector3::one());
    engine::render::RenderSystem::RenderFrame(*renderer);
    // 0.5 s of a 2 s period is a quarter of the cycle. The time spent undrawn must count, or the
    // scale would still be near one.
    const float breath = pulse->transform().localScale().x;
    EXPECT_NEAR(breath, 1.0f + pulse->amplitude * 0.5f, 0.01f) << "a quarter of the way: half the swell";

    engine::Ref<HpGauge> ref(gauge);
    h.Get<HunterPaladin>()->TryKill(monster, 0, true);
    h.Frame();
    EXPECT_FALSE(ref);  // what the simulation does with it does not wait for a drawing
    // Draws once more with the gauge already gone, so the drawing step must cope with a bar that
    // was removed since the last drawn frame.
    engine::render::RenderSystem::RenderFrame(*renderer);
}

// Rebirth acts in two steps: the record is reset within the call, while the monster count and the
// tab are checked after time has passed.
TEST(StagePresentation, RebirthSetsStageOneUpWithoutAFadeAndOpensTheUpgradeTabASecondLater) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Frame();
    auto* stage = h.Get<StageController>();
    UserData& user = *h.Get<DataManager>()->Record();
    stage->SetStage(35);
    h.Advance(2.5);
    // Three different values, none of them 1, so that each reset shows up on its own.
    user.powerLv = 7;
    user.hpLv = 8;
    user.recoveryLv = 9;
    stage->SetRebirth();
    EXPECT_EQ(stage->_isChangeStage, Enum_FadeInOut::None);
    EXPECT_EQ(user.StageNum(), 1);
    EXPECT_EQ(user.CurrentMaxStage(), 1);
    // All three upgrade levels start again.
    EXPECT_EQ(user.powerLv, 1);
    EXPECT_EQ(user.hpLv, 1);
    EXPECT_EQ(user.recoveryLv, 1);
    // The two waits bracket the tab's opening: still closed 1.05 s after the rebirth, open by 2.05
    // s. The stage's count of 20 monsters is already set at the first check.
    h.Advance(1.05);
    EXPECT_EQ(stage->_monsterTotalNum, 20);
    EXPECT_NE(h.Get<BotUIController>()->CurrentTab(), EnumBotTab::Upgrade);
    h.Advance(1.0);
    EXPECT_EQ(h.Get<BotUIController>()->CurrentTab(), EnumBotTab::Upgrade);
}

TEST(StagePresentation, TheOfflineRewardTabOpensAtGameStartFromAMinuteAway) {
    // The two sides of the threshold, in seconds: 59 must leave the tab closed and 60 must open
    // it. Each gets its own harness, so nothing carries over from the first run.
    for (int away : {59, 60}) {
        GameHarness h;
        ASSERT_TRUE(h.Boot());
        h.Frame();
        h.LoseFocus();
        ASSERT_TRUE(h.Restart(away));
        h.Frame();
        EXPECT_EQ(h.Get<BotUIController>()->CurrentTab() == EnumBotTab::OfflineReward, away >= 60) << away;
    }
}

namespace {

/// What a damage number or a coin shows and does when it has just started.
struct Look {
    int digitsShown = 0;
    std::vector<const engine::render::Sprite*> digits;
    // Taken from hidden images too, so a leftover fade on an unused digit also makes two looks
    // differ.
    std::vector<float> alphas;
    engine::Vector3 scale;
    float rotation = 0.0f;
    std::size_t tweens = 0;
    // Member by member and exact, floats included. Sprites compare by pointer, so both objects
    // must use the very same sprite.
    bool operator==(const Look&) const = default;
};

Look LookOf(engine::GameObject& object) {
    Look look;
    for (engine::ui::Image* image : object.GetComponentsInChildren<engine::ui::Image>(true)) {
        look.alphas.push_back(image->color().a);
        // Skips hidden images and one on the root object itself, which is no digit. The alpha
        // above is recorded before this test on purpose.
        if (!image->gameObject().activeInHierarchy() || &image->gameObject() == &object) continue;
        ++look.digitsShown;
        look.digits.push_back(image->sprite());
    }
    for (engine::render::SpriteRenderer* sprite : object.GetComponentsInChildren<engine::render::SpriteRenderer>(true))
        look.alphas.push_back(sprite->color().a);
    look.scale = object.transform().localScale();
    look.rotation = object.transform().localRotation();
    // Counts tweens registered on the root's transform, not those on its children.
    look.tweens = engine::anim::TweenManager::ActiveCount(&object.transform());
    return look;
}

// Relies on a spawned object becoming the last child of the field, reused ones included. The field
// must not be empty, or the index would be -1.
engine::GameObject& Newest(engine::Transform& field) { return field.GetChild(field.childCount() - 1)->gameObject(); }

}  // namespace

TEST(StagePresentation, AReusedDamageNumberOrCoinStartsLikeANewOne) {
    GameHarness h;
    ASSERT_NE(BootWithOneMonster(h), nullptr);
    auto* stage = h.Get<StageController>();
    engine::Transform& field = *stage->_earnEffectField;
    const engine::Vector3 at{1.0f, 0.0f, 0.0f};

    // A first life that shows more digits and ends faded, shrunk and turned.
    stage->ShowDamageNumber(at, 98765, true);
    engine::GameObject* number = &Newest(field);
    stage->EarnNewCoin(at);
    engine::GameObject* coin = &Newest(field);
    // Long enough for both to finish and return to the pool. The two assertions below confirm it,
    // since the reuse that follows depends on it.
    h.Advance(1.5);
    ASSERT_FALSE(engine::fx::ObjectPool::IsSpawned(number));
    ASSERT_FALSE(engine::fx::ObjectPool::IsSpawned(coin));

    // The same frame: the pool hands the old ones out again, the next are made new.
    stage->ShowDamageNumber(at, 7, true);
    engine::GameObject& reusedNumber = Newest(field);
    // The first object is out again by now, so this second request cannot get it and has to be met
    // with another.
    stage->ShowDamageNumber(at, 7, true);
    engine::GameObject& newNumber = Newest(field);
    stage->EarnNewCoin(at);
    engine::GameObject& reusedCoin = Newest(field);
    stage->EarnNewCoin(at);
    engine::GameObject& newCoin = Newest(field);
    EXPECT_EQ(&reusedNumber, number);
    EXPECT_EQ(&reusedCoin, coin);
    // Without this the comparisons below could compare an object with itself and always pass.
    ASSERT_NE(&newNumber, number);
    h.Frame();
    EXPECT_EQ(LookOf(reusedNumber), LookOf(newNumber));
    // Equality alone would also hold if both were wrong. One digit shows that none of the five
    // from 98765 stayed on.
    EXPECT_EQ(LookOf(reusedNumber).digitsShown, 1);
    EXPECT_EQ(LookOf(reusedCoin), LookOf(newCoin));
    EXPECT_GT(LookOf(reusedCoin).tweens, 0u) << "it flies again";
    h.Advance(0.4);
    EXPECT_EQ(LookOf(reusedNumber), LookOf(newNumber)) << "and moves the same way";
    // Compared exactly: both coins left from the same point in the same frame and have gone
    // through the same ticks.
    EXPECT_EQ(reusedCoin.transform().position(), newCoin.transform().position());
}

namespace {

/// What a monster brings onto the field when it has just come.
struct Arrival {
    float hp = 0, maxHp = 0, power = 0;
    EnumStatus status = EnumStatus::idle;
    bool stunned = false;
    std::string animation, knockBackState;
    float animationTime = 0;
    engine::Color color;
    engine::Vector3 scale;
    // Reveals an effect left attached from an earlier life, such as the hurt effect.
    int children = 0;
    std::size_t tweens = 0;
    bool hasGauge = false;
    bool operator==(const Arrival&) const = default;
};

Arrival ArrivalOf(MonsterTree& monster) {
    // Fills the first five fields by position, so reordering them in Arrival means changing this
    // line too.
    Arrival a{monster._hp, monster._maxHp, monster._power, monster.Status(), monster.isStun};
    engine::anim::SkeletonAnimation* body = monster.Animation();
    // With nothing playing on track 0, the name stays empty and the time stays 0.
    if (const engine::anim::TrackEntry* entry = body->state().GetCurrent(0)) {
        a.animation = entry->name();
        a.animationTime = entry->trackTime;
    }
    a.color = body->color();
    if (auto* knockBack = body->gameObject().GetComponent<engine::anim::Animator>()) a.knockBackState = knockBack->currentState();
    a.scale = monster.transform().localScale();
    a.children = monster.transform().childCount();
    a.tweens = engine::anim::TweenManager::ActiveCount(&monster.transform());
    a.hasGauge = static_cast<bool>(monster._hpGauge);
    return a;
}

}  // namespace

// The first life leaves as many traces as it can; then a reused and a new monster are made side by
// side, so that any trace left over shows up as a difference.
TEST(StagePresentation, AMonsterBackFromThePoolFightsLikeANewOne) {
    GameHarness h;
    MonsterTree* first = BootWithOneMonster(h);
    ASSERT_NE(first, nullptr);
    auto* stage = h.Get<StageController>();
    auto* hero = h.Get<HunterPaladin>();
    // One kind, the first one's, so the next one can be the same object.
    std::erase_if(stage->stageMonsters, [&](const MonsterInfo* kind) { return kind->Template() != first->gameObject().name(); });
    ASSERT_EQ(stage->stageMonsters.size(), 1u);
    engine::Ref<MonsterTree> handle(first);
    // Kept only to compare addresses later, whereas the Ref above tells whether the monster still
    // counts as alive to those who hold it.
    engine::GameObject* body = &first->gameObject();
    // Its first life: hit (an effect under it, a knock-back, a slide), stunned, tinted, then killed.
    h.Advance(1.0);
    first->ShowHurtFx(12);
    first->MoveSlide(1.0f, 0.0f);
    first->DoStun();
    first->Animation()->SetColor({1, 0, 0, 0.5f});
    hero->TryKill(first, 0, true);
    h.Advance(0.1);
    ASSERT_TRUE(handle) << "a corpse stays until its death has played";
    h.Advance(2.0);
    EXPECT_FALSE(handle) << "whoever kept it sees it gone, as after a destruction";
    // The dead monster must also have left the hero's target list, or the count of 2 further down
    // would be wrong.
    EXPECT_EQ(hero->GetTargetCount(), 0);

    // The first request should get the pooled body back. The second finds it taken and makes a new
    // one, as the address checks below confirm.
    stage->CreateMonster();
    auto* reused = dynamic_cast<MonsterTree*>(stage->_monsterList.back().get());
    stage->CreateMonster();
    auto* fresh = dynamic_cast<MonsterTree*>(stage->_monsterList.back().get());
    ASSERT_NE(reused, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(&reused->gameObject(), body);
    ASSERT_NE(&fresh->gameObject(), body);
    // Puts both at the same spot, so distance to the hero cannot give them different states or
    // animations.
    reused->transform().SetLocalPosition(fresh->transform().localPosition());
    h.Frame();
    EXPECT_EQ(ArrivalOf(*reused), ArrivalOf(*fresh));
    // Guards against two monsters that are equal but both dead.
    EXPECT_GT(reused->_hp, 0.0f);
    EXPECT_EQ(reused->Status(), EnumStatus::walk) << "it walks at the hero like the other";
    EXPECT_EQ(hero->GetTargetCount(), 2);
    h.Advance(1.0);
    EXPECT_EQ(ArrivalOf(*reused), ArrivalOf(*fresh)) << "and goes on the same way";
}
