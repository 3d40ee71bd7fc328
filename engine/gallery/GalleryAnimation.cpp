// The gallery's animation band: the hero cycling his animations with his aura, a monster that takes his
// hits (knock-back animator, hit spark, white flash), a coin that flies and punches on every hit, and a
// level-up burst on the canvas; buttons drive it by hand (Look switches the sword attachments).
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gallery/Gallery.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <array>

namespace engine::gallery {
namespace {

using ui::TextAnchor;
using ui::UiNode;

struct HeroClip {
    const char* name;
    float timeScale;  // as the hero plays them
};
// Listed in playing order; PlayNext wraps from the last to the first. The size is spelt out, so
// adding a clip means raising the 7, and a size larger than the list would leave entries with a
// null name.
constexpr std::array<HeroClip, 7> kHeroCycle = {{{"idle", 2.0f},
                                                 {"attack", 1.0f},
                                                 {"attack2", 1.0f},
                                                 {"move", 2.0f},
                                                 {"attack3", 1.0f},
                                                 {"attack4", 1.0f},
                                                 {"skill", 2.0f}}};

// The hero's skeleton shows every sword, shield and glow look in its setup pose; the game keeps one.
constexpr std::array<const char*, 12> kSwords = {
    "Hero_Paladin_Sword_01_01", "Hero_Paladin_Sword_02_01", "Hero_Paladin_Sword_02_02", "Hero_Paladin_Sword_03_01",
    "Hero_Paladin_Sword_03_02", "Hero_Paladin_Sword_03_03", "Hero_Paladin_Sword_04_01", "Hero_Paladin_Sword_04_02",
    "Hero_Paladin_Sword_04_03", "Hero_Paladin_Sword_05_01", "Hero_Paladin_Sword_05_02", "Hero_Paladin_Sword_05_03"};

// Hides every look slot except those of one sword, working by slot name alone. Look 3 picks
// "Hero_Paladin_Sword_03_01"; its tail "_03_01" gives the shield "Hero_Paladin_Shield_03_01", and
// the character at index 20, '3', gives the glow "ef003" and "ef003_B". Look 12 wraps to the first
// sword. A shield or glow name with no slot simply matches nothing.
void ShowLook(anim::Skeleton& skeleton, int look) {
    // Brings back the attachments that an earlier call removed; without it, a sword hidden by the
    // last look could not reappear.
    skeleton.SetSlotsToSetupPose();
    const std::string sword = kSwords[static_cast<std::size_t>(look) % kSwords.size()];
    const std::string shield = "Hero_Paladin_Shield" + sword.substr(std::string("Hero_Paladin_Sword").size());
    const std::string glow = fmt::format("ef00{}", sword[20]);
    for (anim::Slot& slot : skeleton.slots()) {
        const std::string& name = slot.name();
        // Slots outside these two prefixes, such as other body parts, are left as they are.
        const bool isLook = name.rfind("Hero_Paladin_", 0) == 0 || name.rfind("ef00", 0) == 0;
        const bool kept = name == sword || name == shield || name == glow || name == glow + "_B";
        if (isLook && !kept) slot.SetAttachment(nullptr);
    }
}

// Runs the show from two sides: the hero's clips chain themselves through PlayNext and raise hit
// events, while the buttons call the same public methods by hand. BuildAnimationSection must set
// the references before Start, which uses them unchecked.
class GalleryAnimationShow final : public Component {
public:
    Ref<anim::SkeletonAnimation> hero, monster;
    Ref<anim::SkeletonRenderer> monsterRenderer;
    Ref<anim::Animator> knockBack;
    Ref<render::SpriteRenderer> coin;
    Ref<Transform> pile;
    Ref<ui::Text> caption;
    Ref<Transform> effects;  // UI parent of the level-up burst
    // Counts hits from the hero's clips and from the Hit button alike.
    int hits = 0;

    void Start() override {
        // Set on the animation state rather than on one entry, so it serves each clip in turn, and
        // set before PlayNext starts the first one.
        hero->state().Event = [this](anim::TrackEntry&, const anim::Animation::Event& e) {
            if (e.name == "hit") Hit();
        };
        ShowLook(hero->skeleton(), _look);
        PlayNext();
        // Tweens: the coin pile breathes for ever.
        anim::DOLocalMoveY(*pile, pile->localPosition().y + 0.18f, 0.9f).SetEase(anim::Ease::InOutSine).SetLoops(-1, anim::LoopType::Yoyo);
    }

    // Plays the next clip of the cycle once, without looping, and lets its completion call this
    // method again. If no entry comes back, the chain stops with the caption unchanged; the step
    // has already moved on, so the Next button tries the following clip.
    void PlayNext() {
        const HeroClip& clip = kHeroCycle[static_cast<std::size_t>(_step++ % static_cast<int>(kHeroCycle.size()))];
        anim::TrackEntry* entry = hero->state().SetAnimation(0, clip.name, false);
        if (!entry) return;
        entry->timeScale = clip.timeScale;
        entry->Complete = [this](anim::TrackEntry&) { PlayNext(); };
        UpdateCaption();
    }

    // Plays every reaction to one blow. The count goes up before UpdateCaption so that the new
    // number is shown.
    void Hit() {
        ++hits;
        knockBack->SetBool("KnockBack", true);
        fx::ParticleSystem* spark = fx::ParticleEffect::Create("hit_spark", &monster->transform(), {0.0f, 0.55f, 0.0f});
        spark->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        // Stops a flash still running from the previous hit; otherwise its end would clear the
        // white fill of the new one too early.
        StopCoroutine("Flash");
        StartCoroutine(Flash(), "Flash");
        FlyCoin();
        UpdateCaption();
    }

    // Attachment switching: the next sword look (with its shield and glow when there are ones).
    void NextLook() { ShowLook(hero->skeleton(), ++_look); }

    void LevelUp() {
        fx::ParticleEffect::Create("levelup_burst", effects.get(), {0.0f, 0.0f, 0.0f});
    }

private:
    // Whitens the monster for 0.08 seconds. If stopped during the wait, it leaves the fill at
    // 0.75, so whoever stops it must start another, as Hit does.
    Routine Flash() {
        monsterRenderer->material().SetFloat(anim::SkeletonRenderer::kFillPhase, 0.75f);
        co_await WaitForSeconds(0.08f);
        monsterRenderer->material().SetFloat(anim::SkeletonRenderer::kFillPhase, 0.0f);
    }

    // A coin leaps from the monster to the pile in an arc, then the pile punches.
    void FlyCoin() {
        Transform& t = coin->transform();
        // One coin object serves every hit, so a flight still under way is cut off and restarted.
        // Both targets are needed: movement and scale act on the transform, the fade on the sprite
        // renderer.
        anim::DOKill(t);
        anim::DOKill(*coin);
        const Vector3 from = monster->transform().position() + Vector3(0.0f, 0.9f, 0.0f);
        const Vector3 to = pile->position();
        t.SetPosition(from);
        t.SetLocalScale(Vector3::one() * 0.6f);
        // Undoes the fade of the last flight, and on the first hit the clear colour the coin was
        // created with.
        coin->SetColor(Color::white());
        anim::Sequence arc = anim::Sequence::Create();
        // Height is split in two while x moves evenly: 0.3 seconds up, slowing, then 0.25 down,
        // speeding up, which together match the 0.55 of the x move. The peak is 1.1 above the
        // higher end, so from 4.75 to a pile at 6.3 it is 7.4. The callback runs on landing, and
        // the coin then fades out in 0.1.
        arc.Append(anim::DOMoveX(t, to.x, 0.55f).SetEase(anim::Ease::Linear))
            .Join(anim::DOMoveY(t, std::max(from.y, to.y) + 1.1f, 0.3f).SetEase(anim::Ease::OutQuad))
            .Insert(0.3f, anim::DOMoveY(t, to.y, 0.25f).SetEase(anim::Ease::InQuad))
            .Join(anim::DOScale(t, 0.35f, 0.25f))
            .AppendCallback([this] {
                anim::DOKill(*pile);
                // Starts the punch from normal size, so that quick hits do not build on a
                // half-finished one.
                pile->SetLocalScale(Vector3::one());
                anim::DOPunchScale(*pile, {0.25f, 0.25f, 0.0f}, 0.35f, 10, 1.0f);
            })
            .Append(anim::DOFade(*coin, 0.0f, 0.1f));
        // Ties the whole sequence to the coin's transform, so that DOKill(t) on the next hit also
        // stops its callback and fade.
        arc.SetTarget(t);
    }

    // Reads the clip from track 0, so PlayNext calls it only after SetAnimation. With nothing
    // playing, the name is shown as "-".
    void UpdateCaption() {
        const anim::TrackEntry* entry = hero->state().GetCurrent(0);
        caption->SetText(fmt::format("<color=#FFC200>hero</color> {}  ·  <color=#FFC200>hits</color> {}",
                                     entry ? entry->name() : "-", hits));
    }

    int _step = 0;
    // Index into kSwords of the look shown at the start; the first press of Look moves on to index
    // 4, "Hero_Paladin_Sword_03_02".
    int _look = 3;
};

}  // namespace

void BuildAnimationSection(GalleryContext& g) {
    const ui::UiStyle& s = g.canvas.style();
    constexpr float kGround = 3.85f;

    GameObject* heroObject = GameObject::Create("Hero", g.world);
    heroObject->transform().SetLocalPosition({-1.5f, kGround, 0.0f});
    GameObject* aura = GameObject::Create("Aura", &heroObject->transform());
    fx::ParticleEffect::Build(*aura, "aura_ring");
    auto* hero = heroObject->AddComponent<anim::SkeletonAnimation>("hero");
    heroObject->AddComponent<anim::SkeletonRenderer>()->SetSortingLayer("Character");

    GameObject* monsterObject = GameObject::Create("Monster", g.world);
    monsterObject->transform().SetLocalPosition({1.55f, kGround, 0.0f});
    // Skeleton and animator sit on this child, so whatever the animator does to its transform
    // leaves the placement of Monster alone.
    GameObject* body = GameObject::Create("Body", &monsterObject->transform());
    auto* monster = body->AddComponent<anim::SkeletonAnimation>("Monster_B_Wolf", "idle", true);
    auto* monsterRenderer = body->AddComponent<anim::SkeletonRenderer>();
    monsterRenderer->SetSortingLayer("Character");
    auto* knockBack = body->AddComponent<anim::Animator>("knockback");

    GameObject* pile = GameObject::Create("CoinPile", g.world);
    pile->transform().SetLocalPosition({3.6f, 6.3f, 0.0f});
    auto* pileSprite = pile->AddComponent<render::SpriteRenderer>();
    pileSprite->SetSprite(render::SpriteAtlas::Get("icons/coin_pile"));
    pileSprite->SetSortingLayer("Effect");
    GameObject* coin = GameObject::Create("FlyingCoin", g.world);
    coin->transform().SetLocalPosition({3.6f, 6.3f, 0.0f});
    auto* coinSprite = coin->AddComponent<render::SpriteRenderer>();
    coinSprite->SetSprite(render::SpriteAtlas::Get("icons/coin"));
    coinSprite->SetSortingLayer("Effect");
    // Pile and coin share a sorting layer; the higher order draws the coin in front as it lands.
    coinSprite->SetSortingOrder(5);
    // Invisible until the first hit, when FlyCoin turns it white.
    coinSprite->SetColor(Color::clear());

    UiNode caption = g.animationPanel.Child("Caption").Anchor({0, 1}).Pos(30, -16).Size(480, 56)
        .Text("", s.number.With(32).Aligned(TextAnchor::MiddleLeft));
    UiNode effects = g.animationPanel.Child("Effects").Size(10, 10);

    auto* show = g.animationPanel.Add<GalleryAnimationShow>();
    show->hero = hero;
    show->monster = monster;
    show->monsterRenderer = monsterRenderer;
    show->knockBack = knockBack;
    show->coin = coinSprite;
    show->pile = &pile->transform();
    show->caption = caption.text();
    show->effects = &effects.rect();

    // A copy, so the smaller label does not change the style that other neutral buttons use.
    ui::ButtonStyle small = s.neutral;
    small.label = small.label.With(30);
    // The widths 120, 110, 120 and 150 plus three gaps of 12 make exactly 536, so a wider button
    // needs a wider row.
    UiNode row = g.animationPanel.Child("Controls").Anchor({1, 1}).Pos(-24, -14).Size(536, 64).HorizontalLayout(12);
    // The callbacks hold a bare pointer to the show, which sits on the panel that also holds these
    // buttons; it must not be removed while they can still be clicked.
    row.Child("Next").Size(120, 64).Button(small, "Next", [show] { show->PlayNext(); });
    row.Child("Hit").Size(110, 64).Button(small, "Hit", [show] { show->Hit(); });
    row.Child("Look").Size(120, 64).Button(small, "Look", [show] { show->NextLook(); });
    row.Child("LevelUp").Size(150, 64).Button(small, "Level up", [show] { show->LevelUp(); });
}

}  // namespace engine::gallery
