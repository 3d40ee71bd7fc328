/*
 * Builds a demo scene in code: world sprites, a header and framed panels of widgets.
 * RegisterGalleryScene only registers a callback; when that runs, it makes the camera, the world
 * root and the canvas, stores the roots in a GalleryContext and passes it to the Build functions,
 * most of them with a panel from SectionPanel. The roots must therefore exist before the builders
 * run. Afterwards behaviour lives in what the builders leave behind: GalleryMotion drives the
 * gauges each frame, button callbacks share a click counter, and GalleryDragIcon and
 * GalleryDropSlot meet through the dragging flag.
 */
#include "engine/gallery/Gallery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <fmt/format.h>

#include <cmath>

namespace engine::gallery {
namespace {

using ui::TextAnchor;
using ui::UiNode;

// Keeps the gallery's gauges moving so fills can be judged in motion.
class GalleryMotion final : public Component {
public:
    // Each gauge is optional: Update tests every reference before use, so a panel may fill in only
    // some of them. BuildBarSection sets all four.
    Ref<ui::Image> hp, radial, vertical;
    Ref<ui::Text> hpText;
    void Update() override {
        const float t = static_cast<float>(Time::time);
        // The sine swings the fill between 0.15 and 0.95, so the bar is never quite empty or full.
        // The label uses the same value: at t = 0 the fill is 0.55 and the text reads "550 /
        // 1,000".
        const float hpFill = 0.55f + 0.4f * std::sin(t * 0.9f);
        if (hp) hp->SetFillAmount(hpFill);
        if (hpText) hpText->SetText(fmt::format("{} / 1,000", static_cast<int>(hpFill * 1000)));
        // fmod keeps the fill below 1 and makes it jump back to 0. At 0.25 a second a full turn
        // takes 4 seconds, and the first wrap comes at t = 2.6.
        if (radial) radial->SetFillAmount(std::fmod(0.35f + t * 0.25f, 1.0f));
        if (vertical) vertical->SetFillAmount(0.5f + 0.45f * std::sin(t * 1.3f));
    }
};

// A draggable icon as the skills tab uses it: fades and lets the pointer through while dragged.
class GalleryDragIcon final : public Component,
                              public ui::IBeginDragHandler,
                              public ui::IDragHandler,
                              public ui::IEndDragHandler {
public:
    // True from OnBeginDrag to OnEndDrag; GalleryDropSlot reads it to accept only an icon whose
    // drag is in progress.
    bool dragging = false;
    // Needs a CanvasGroup on the same object, since the pointer is used unchecked;
    // BuildDragDropSection calls Group on the icon for this. Raycast blocking goes off because the
    // icon stays under the pointer and would otherwise be hit in place of the slot below it.
    void OnBeginDrag(ui::PointerEventData&) override {
        dragging = true;
        auto* group = gameObject().GetComponent<ui::CanvasGroup>();
        group->SetAlpha(0.6f);
        group->SetBlocksRaycasts(false);
    }
    void OnDrag(ui::PointerEventData& data) override {
        auto* rt = ui::RectTransform::Of(gameObject());
        // Adds this event's movement to the current position instead of jumping to the pointer, so
        // the icon keeps the offset at which it was grabbed.
        rt->SetAnchoredPosition(rt->anchoredPosition() + data.UiDelta());
    }
    void OnEndDrag(ui::PointerEventData&) override {
        dragging = false;
        auto* group = gameObject().GetComponent<ui::CanvasGroup>();
        group->SetAlpha(1.0f);
        group->SetBlocksRaycasts(true);
        // A zero offset puts the icon back at its resting place wherever it was let go. A slot
        // only copies its sprite; the icon itself is never handed over.
        ui::RectTransform::Of(gameObject())->SetAnchoredPosition({});
    }
};

class GalleryDropSlot final : public Component, public ui::IDropHandler {
public:
    Ref<ui::Image> icon;
    Ref<ui::Text> status;
    int index = 0;
    // Takes the drop only when the dragged object has a GalleryDragIcon with its flag still set,
    // so the drop must be delivered before OnEndDrag clears that flag. Anything else, including a
    // null pointerDrag, is ignored.
    void OnDrop(ui::PointerEventData& data) override {
        GameObject* dragged = data.pointerDrag.get();
        auto* drag = dragged ? dragged->GetComponent<GalleryDragIcon>() : nullptr;
        if (!drag || !drag->dragging) return;
        if (icon) {
            // The slot's image starts disabled, so the first drop has to enable it; a later drop
            // just replaces the sprite. The dragged object must carry an Image of its own.
            icon->SetEnabled(true);
            icon->SetSprite(dragged->GetComponent<ui::Image>()->sprite());
        }
        // The index counts from 0 and the label from 1, so index 0 reads "Dropped on slot 1".
        if (status) status->SetText(fmt::format("Dropped on slot {}", index + 1));
    }
};

// Makes a titled frame anchored to the parent's top left corner. Callers give y as a distance down
// from the top, and it is negated because the anchored y axis points up: 650 becomes -650.
UiNode SectionPanel(UiNode parent, const char* name, const char* title, float x, float y, float w, float h) {
    const ui::UiStyle& s = parent.style();
    UiNode panel = parent.Child(name).Anchor({0, 1}).Pos(x, -y).Size(w, h).Frame(s.panelFrame);
    panel.Child("Title").Top(14).Size(w - 40, 56).Text(title, s.heading.With(34).With(s.gold));
    return panel;
}

}  // namespace

void BuildWorldSection(GalleryContext& g) {
    // The battlefield: a background layer and sprites sorted by layer, order and height.
    GameObject* bg = GameObject::Create("Background", g.world);
    bg->transform().SetLocalPosition({0, 7.6f, 0});
    auto* bgr = bg->AddComponent<render::SpriteRenderer>();
    bgr->SetSprite(render::SpriteAtlas::Get("backgrounds/stage_grassland"));
    bgr->SetSortingLayer("Background");

    struct Prop {
        const char* art;
        float x, y, scale;
        bool flip;
    };
    const Prop props[] = {{"icons/coin", -3.9f, 4.6f, 1.2f, false}, {"icons/coin_pile", -3.0f, 4.3f, 1.3f, false},
                          {"icons/coin", 3.9f, 4.7f, 1.0f, true},   {"icons/star", 3.0f, 4.2f, 1.4f, false}};
    for (const Prop& p : props) {
        GameObject* o = GameObject::Create(p.art, g.world);
        o->transform().SetLocalPosition({p.x, p.y, 0});
        // A negative x scale mirrors the sprite left to right and keeps its size: the coin at x =
        // 3.9 gets (-1, 1, 1).
        o->transform().SetLocalScale({p.flip ? -p.scale : p.scale, p.scale, 1});
        auto* r = o->AddComponent<render::SpriteRenderer>();
        r->SetSprite(render::SpriteAtlas::Get(p.art));
        r->SetSortingLayer("Character");
    }
}

// BuildAnimationSection: GalleryAnimation.cpp

void BuildHeaderSection(GalleryContext& g) {
    const ui::UiStyle& s = g.canvas.style();
    UiNode bar = g.canvas.Child("Header").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Frame(s.plainFrame, s.frame);
    // The anchors span the parent's top edge, so 0 in x means its full width whatever the canvas
    // size, while y has no span and 120 is the real height. The pivot at the top makes the bar
    // hang down from the edge.
    bar.rect().SetSizeDelta({0, 120});
    bar.rect().SetAnchoredPosition({0, 0});
    // Title and hint fill the same rectangle and stay apart only by their left and right
    // alignment, so a much longer text in either would run into the other.
    bar.Child("Title").Stretch(40, 10, 40, 10).Text("Brannoch · Gallery", s.title.Aligned(TextAnchor::MiddleLeft));
    bar.Child("Hint").Stretch(40, 10, 40, 10).Text("click · drag · scroll", s.caption.Aligned(TextAnchor::MiddleRight));
}

void BuildButtonSection(GalleryContext& g, UiNode panel) {
    const ui::UiStyle& s = g.canvas.style();
    // Four buttons of 225 and three gaps of 20 take 960 of the 1000 available.
    UiNode row = panel.Child("Row").Top(72).Size(1000, 112).HorizontalLayout(20);
    UiNode counter = panel.Child("Clicks").Anchor({1, 1}).Pos(-30, -16).Size(560, 50)
        .Text("Clicks: 0", s.caption.Aligned(TextAnchor::MiddleRight));
    // The counter lives on the heap and is owned by the callbacks, because they run after this
    // function has returned. The buttons share it, so the total counts across them.
    auto clicks = std::make_shared<int>(0);
    Ref<ui::Text> counterText(counter.text());
    // Makes one callback per button. It keeps the bare pointer, not a copy of the text, so callers
    // must pass a string that outlives the button, such as the literals below.
    auto count = [clicks, counterText](const char* which) {
        return [clicks, counterText, which] {
            ++*clicks;
            if (counterText) counterText->SetText(fmt::format("Clicks: {} (last: {})", *clicks, which));
        };
    };
    row.Child("Upgrade").Size(225, 112).Button(s.primary, "Upgrade", count("Upgrade"));
    row.Child("Equip").Size(225, 112).Button(s.secondary, "장착", count("Equip"));
    row.Child("Claim").Size(225, 112).Button(s.positive, "Claim", count("Claim"));
    UiNode locked = row.Child("Locked").Size(225, 112).Button(s.neutral, "Stage 21", count("Locked"));
    // The callback is wired as for the other buttons, so this state alone keeps the button from
    // counting.
    locked.button()->SetInteractable(false);
    locked.Child("Lock").Anchor({1, 1}).Pos(14, 14).Size(56, 56).Image("icons/lock").NoHits();
}

void BuildBarSection(GalleryContext& g, UiNode panel) {
    const ui::UiStyle& s = g.canvas.style();
    auto* motion = panel.Add<GalleryMotion>();
    UiNode xp = panel.Bar("Xp", 0.65f, "ui/bar_fill_xp");
    xp.Anchor({0, 1}).Pos(30, -76).Size(455, 50);
    // This bar is not animated, so its label is fixed text that has to be kept in step with the
    // 0.65 above by hand.
    xp.Child("Value").Stretch().Text("650 / 1,000", s.number.With(28));
    UiNode hp = panel.Bar("Hp", 0.8f, "ui/bar_fill_hp");
    hp.Anchor({0, 1}).Pos(30, -136).Size(455, 50);
    // Relies on Bar creating a child named "Fill" that carries an Image; the lookup is not tested
    // for null. The 0.8 given to Bar lasts only until GalleryMotion's first Update.
    motion->hp = hp.rect().Find("Fill")->gameObject().GetComponent<ui::Image>();
    motion->hpText = hp.Child("Value").Stretch().Text("", s.number.With(28)).text();

    UiNode skill = panel.Child("Skill").Anchor({0, 1}).Pos(30, -196).Size(90, 90).Frame(s.wellFrame);
    skill.Child("Icon").Size(76, 76).Image("skills/cutting_shadow").NoHits();
    // Created after the icon so that this black, 60 percent opaque layer lies over it and covers
    // more or less of it as the fill changes.
    UiNode cool = skill.Child("Cooldown").Size(80, 80).Image(s.white, Color{0, 0, 0, 0.6f}).NoHits();
    cool.image()->SetType(ui::Image::Type::Filled);
    cool.image()->SetFillMethod(ui::Image::FillMethod::Radial360);
    cool.image()->SetFillOrigin(ui::Image::RadialTop);
    motion->radial = cool.image();

    UiNode tube = panel.Child("Mana").Anchor({0, 1}).Pos(140, -196).Size(44, 90).Frame(s.wellFrame);
    UiNode tubeFill = tube.Child("Fill").Stretch(8, 8, 8, 8).Image("ui/bar_fill_mana").NoHits();
    tubeFill.image()->SetType(ui::Image::Type::Filled);
    tubeFill.image()->SetFillMethod(ui::Image::FillMethod::Vertical);
    motion->vertical = tubeFill.image();
    panel.Child("Note").Anchor({0, 1}).Pos(210, -196).Size(280, 90)
        .Text("Radial, vertical and sliced horizontal fills", s.caption.With(28).Aligned(TextAnchor::MiddleLeft));
}

void BuildTextSection(GalleryContext& g, UiNode panel) {
    const ui::UiStyle& s = g.canvas.style();
    panel.Child("Rich").Anchor({0, 1}).Pos(30, -72).Size(455, 44)
        .Text("<color=#FFC200>1,234</color>/ 5,000", s.body.Aligned(TextAnchor::MiddleLeft));
    panel.Child("Alert").Anchor({0, 1}).Pos(30, -120).Size(455, 44)
        .Text("<color=#FF4D4D>Not enough</color> · <color=#4AF31B>+250</color> · <b>Bold</b>", s.body.With(32).Aligned(TextAnchor::MiddleLeft));
    panel.Child("Korean").Anchor({0, 1}).Pos(30, -168).Size(455, 80)
        .Text("장비를 제작하면 등급과 능력치가 무작위로 정해집니다.", s.body.With(30).Aligned(TextAnchor::UpperLeft));
    UiNode grades = panel.Child("Grades").Anchor({0, 1}).Pos(30, -254).Size(455, 36).HorizontalLayout(4);
    const std::pair<const char*, Color> names[] = {{"Common", s.gradeCommon}, {"Rare", s.gradeRare}, {"Unique", s.gradeUnique},
                                                   {"Legend", s.gradeLegend}, {"Epic", s.gradeEpic}};
    // Wrapping is off so that a name wider than its 88 unit cell stays on one line.
    for (const auto& [name, color] : names)
        grades.Child(name).Size(88, 36).Text(name, s.heading.With(24).With(color)).text()->SetWrap(false);
}

void BuildControlSection(GalleryContext&, UiNode panel) {
    // One group is passed to all three toggles, which ties them into a single choice; just the
    // first starts on.
    auto* group = panel.Add<ui::ToggleGroup>();
    UiNode toggles = panel.Child("Toggles").Anchor({0, 1}).Pos(30, -66).Size(455, 304).VerticalLayout(8);
    toggles.Toggle("Normal", "Normal stage", true, group);
    toggles.Toggle("Boss", "Boss stage", false, group);
    toggles.Toggle("Dungeon", "던전", false, group);
}

void BuildSliderSection(GalleryContext& g, UiNode panel) {
    const ui::UiStyle& s = g.canvas.style();
    panel.Child("VolumeLabel").Anchor({0, 1}).Pos(30, -70).Size(455, 44).Text("BGM", s.caption.Aligned(TextAnchor::MiddleLeft));
    // The rows are placed by hand: the slider spans 116 to 196 from the top and the input field
    // 220 to 316, inside a 380 high panel.
    UiNode volume = panel.Slider("Volume", 0, 1, 0.7f);
    volume.Anchor({0, 1}).Pos(30, -116).Size(455, 80);
    panel.InputField("Command", "Type a command…").Anchor({0, 1}).Pos(30, -220).Size(455, 96);
}

void BuildListSection(GalleryContext& g, UiNode panel) {
    const ui::UiStyle& s = g.canvas.style();
    // ScrollView hands back the content node that the cells go into, not the outer view, so the
    // view is found again by name to be placed and sized. The name given to Find must match this
    // one.
    UiNode content = panel.ScrollView("Items");
    UiNode view = ui::UiBuilder::Wrap(&panel.rect().Find("Items")->gameObject(), s);
    view.Anchor({0.5f, 0}).Pos(0, 20).Size(467, 256);
    // Three cells of 128, two gaps of 14 and 10 of padding on both sides make 432, which fits the
    // 467 wide view. The 24 cells make 8 rows, 1142 high in all, so the 256 high view has plenty
    // to scroll.
    content.Grid({128, 128}, {14, 14}, 3, true);
    content.Get<ui::GridLayoutGroup>()->SetPadding({10, 10, 10, 10});
    const char* frames[] = {"ui/grade_common", "ui/grade_rare", "ui/grade_unique", "ui/grade_legend", "ui/grade_epic"};
    const char* icons[] = {"icons/coin", "icons/star", "icons/mana", "icons/skill_point", "icons/stat_attack"};
    for (int i = 0; i < 24; ++i) {
        UiNode cell = content.Child(fmt::format("Cell{}", i)).Frame(frames[i % 5]);
        ui::Button* b = cell.Add<ui::Button>();
        b->SetTargetGraphic(cell.image());
        // Stepping by 3 through five icons reaches all of them, in the order 0, 3, 1, 4, 2. Frames
        // and icons both repeat every five cells, so a given frame always comes with the same
        // icon.
        cell.Child("Icon").Size(80, 80).Image(icons[(i * 3) % 5]).NoHits();
        cell.Child("Level").Anchor({1, 0}).Pos(-10, 4).Size(100, 40)
            .Text(fmt::format("+{}", i + 1), s.number.With(26).Aligned(TextAnchor::LowerRight));
    }
}

void BuildDragDropSection(GalleryContext& g, UiNode panel) {
    const ui::UiStyle& s = g.canvas.style();
    UiNode status = panel.Child("Status").Anchor({0, 1}).Pos(30, -64).Size(455, 44)
        .Text("Drag the skill onto a slot", s.caption.With(30).Aligned(TextAnchor::MiddleLeft));
    UiNode home = panel.Child("Home").Anchor({0.5f, 1}).Pos(0, -116).Size(110, 110).Frame(s.wellFrame);
    // Unlike the icons in the slots, this one is not marked NoHits, since it has to receive the
    // pointer to be dragged.
    UiNode icon = home.Child("Icon").Size(96, 96).Image("skills/bloody_hunt");
    icon.Group(1.0f);
    icon.Add<GalleryDragIcon>();
    for (int i = 0; i < 4; ++i) {
        // The step of 116 is a 104 wide slot plus a gap of 12: x = 30, 146, 262 and 378, the last
        // ending at 482 in a 515 wide panel.
        UiNode slot = panel.Child(fmt::format("Slot{}", i)).Anchor({0, 0}).Pos(30 + i * 116.0f, 24).Size(104, 104).Frame(s.wellFrame);
        UiNode shown = slot.Child("Icon").Size(88, 88).Image("skills/bloody_hunt").NoHits();
        shown.image()->SetEnabled(false);
        auto* drop = slot.Add<GalleryDropSlot>();
        drop->icon = shown.image();
        drop->status = status.text();
        drop->index = i;
    }
}

void RegisterGalleryScene() {
    SceneManager::RegisterScene(kSceneName, [](Scene&) {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<render::Camera>();

        // A local that is gone when the lambda returns: builders get it by reference, but no
        // callback or component may keep that reference.
        GalleryContext g;
        g.world = &GameObject::Create("World")->transform();
        g.canvas = ui::UiBuilder::Canvas("Canvas");
        // Starts right below the 120 high header and ends at 640, 10 above the first framed panel.
        g.animationPanel = g.canvas.Child("Animation").Anchor({0.5f, 1}).Pos(0, -120).Size(1080, 520);
        BuildWorldSection(g);
        BuildAnimationSection(g);
        BuildHeaderSection(g);

        // The layout is fixed and 1080 wide: two 515 columns at x = 20 and 545, with 10 between
        // them. Each row starts 10 below the end of the last, as 650 + 200 + 10 = 860, so changing
        // a height means moving the rows under it.
        BuildButtonSection(g, SectionPanel(g.canvas, "Buttons", "Buttons", 20, 650, 1040, 200));
        BuildBarSection(g, SectionPanel(g.canvas, "Bars", "Bars and fills", 20, 860, 515, 300));
        BuildTextSection(g, SectionPanel(g.canvas, "Texts", "Texts", 545, 860, 515, 300));
        BuildControlSection(g, SectionPanel(g.canvas, "Toggles", "Toggle group", 20, 1170, 515, 380));
        BuildSliderSection(g, SectionPanel(g.canvas, "Controls", "Slider and input", 545, 1170, 515, 380));
        BuildListSection(g, SectionPanel(g.canvas, "List", "Scroll list", 20, 1560, 515, 340));
        BuildDragDropSection(g, SectionPanel(g.canvas, "DragDrop", "Drag and drop", 545, 1560, 515, 340));
    });
}

}  // namespace engine::gallery
