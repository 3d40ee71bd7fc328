/*
 * Builds UI object trees through chained calls on UiNode, a small handle holding two pointers: an
 * object and the style it is built with. Copies of a node refer to the same object, so a chain's
 * result can be stored by value. Placement calls write to the RectTransform, part calls find or
 * add components, and compound widgets assemble named children and then wire them into one
 * controlling component. Those child names matter, because the text lookup finds labels by them.
 * Overloads taking a text key build the widget with empty text first and attach the key
 * afterwards.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/Prefab.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {

// Reuses an image already on the object, so a later Image, Frame or Fill call restyles that image
// instead of adding a second one.
ui::Image* ImageOf(GameObject* o) {
    ui::Image* image = o->GetComponent<ui::Image>();
    return image ? image : o->AddComponent<ui::Image>();
}

void ApplyTextStyle(ui::Text& t, const TextStyle& s) {
    t.SetFontWeight(s.weight);
    t.SetFontSize(s.size);
    t.SetColor(s.color);
    t.SetAlignment(s.alignment);
    t.SetOutline(s.outlineColor, s.outlineWidth);
    t.SetShadow(s.shadowColor, s.shadowOffset);
}

}  // namespace

// The child inherits the style pointer, so the one style given at the root reaches the whole tree.
UiNode UiNode::Child(std::string name) const {
    return UiNode(GameObject::Create<RectTransform>(std::move(name), &_object->transform()), _style);
}

// The pivot moves with the anchors, so Pos measures from a point of the parent to the same point
// of this node. With {1, 1} and Pos(-30, -30), the top right corner sits 30 units left of and
// below the parent's.
UiNode& UiNode::Anchor(Vector2 a) {
    rect().SetAnchors(a, a);
    rect().SetPivot(a);
    return *this;
}

UiNode& UiNode::Anchors(Vector2 min, Vector2 max) {
    rect().SetAnchors(min, max);
    return *this;
}

UiNode& UiNode::Pivot(Vector2 p) {
    rect().SetPivot(p);
    return *this;
}

UiNode& UiNode::Size(float w, float h) {
    rect().SetSize({w, h});
    return *this;
}

UiNode& UiNode::Pos(float x, float y) {
    rect().SetAnchoredPosition({x, y});
    return *this;
}

UiNode& UiNode::Stretch(float l, float b, float r, float t) {
    rect().Stretch(l, b, r, t);
    return *this;
}

UiNode& UiNode::Top(float offset) {
    Anchor({0.5f, 1.0f});
    // Negated because y points up: Top(40) gives y = -40, which puts the top edge 40 units below
    // the parent's.
    return Pos(0, -offset);
}

UiNode& UiNode::Bottom(float offset) {
    Anchor({0.5f, 0.0f});
    return Pos(0, offset);
}

UiNode& UiNode::Active(bool active) {
    _object->SetActive(active);
    return *this;
}

UiNode& UiNode::Image(std::string_view artId, Color color) {
    ui::Image* image = ImageOf(_object);
    image->SetSprite(artId);
    image->SetColor(color);
    return *this;
}

UiNode& UiNode::Frame(std::string_view artId, Color color) {
    Image(artId, color);
    // Before "::" the name Image can only mean the class, although the member function Image hides
    // it elsewhere; hence the ui::Image spelling for pointers.
    image()->SetType(Image::Type::Sliced);
    return *this;
}

UiNode& UiNode::Fill(Color color) {
    ui::Image* image = ImageOf(_object);
    // The cast selects the overload taking a sprite pointer rather than an art id. The image type
    // is left as it was.
    image->SetSprite(static_cast<const render::Sprite*>(nullptr));
    image->SetColor(color);
    return *this;
}

UiNode& UiNode::NativeSize() {
    if (ui::Image* i = image()) i->SetNativeSize();
    return *this;
}

UiNode& UiNode::Text(std::string text, const TextStyle& s) {
    ui::Text* t = _object->GetComponent<ui::Text>();
    if (!t) t = _object->AddComponent<ui::Text>();
    ApplyTextStyle(*t, s);
    t->SetText(std::move(text));
    // Labels don't take hits, so a press on a caption reaches the graphic behind it, such as the
    // button's frame.
    t->SetRaycastTarget(false);
    return *this;
}

UiNode& UiNode::Text(text::TextKey key, const TextStyle& s) {
    // Creates and styles the component first, since Key has no effect on an object without a text.
    Text(std::string{}, s);
    return Key(std::move(key.key), std::move(key.args));
}

UiNode& UiNode::Label(text::TextKey key, const TextStyle& s) {
    // The margins run left, bottom, right, top. With 8 below and 14 above, the caption's centre
    // sits 3 units under the object's: 57 instead of 60 at a height of 120.
    Child("Text").Stretch(12, 8, 12, 14).Text(std::move(key), s);
    return *this;
}

UiNode& UiNode::Button(const ButtonStyle& s, text::TextKey caption, std::function<void()> onClick) {
    // The empty caption makes the other overload skip its label; the keyed one is added below.
    Button(s, std::string{}, std::move(onClick));
    return Label(std::move(caption), s.label);
}

UiNode UiNode::Toggle(std::string name, text::TextKey caption, bool isOn, ToggleGroup* group) const {
    UiNode root = Toggle(std::move(name), std::string{}, isOn, group);
    // The root has no text of its own and no "Text" child, so the key lands on "Caption".
    root.Key(std::move(caption.key), std::move(caption.args));
    return root;
}

UiNode UiNode::InputField(std::string name, text::TextKey placeholder) const {
    UiNode root = InputField(std::move(name), std::string{});
    // Key would pick the "Text" child, which holds the typed value, so the placeholder is looked
    // up by name.
    if (Transform* ph = root.gameObject()->transform().Find("Placeholder"))
        if (ui::Text* t = ph->gameObject().GetComponent<ui::Text>()) t->SetTextKey(std::move(placeholder.key), std::move(placeholder.args));
    return root;
}

UiNode& UiNode::Key(std::string key, std::vector<std::string> args) {
    if (ui::Text* t = text()) t->SetTextKey(std::move(key), std::move(args));
    return *this;
}

UiNode& UiNode::Label(std::string text, const TextStyle& s) {
    Child("Text").Stretch(12, 8, 12, 14).Text(std::move(text), s);
    return *this;
}

UiNode& UiNode::Button(const ButtonStyle& s, std::string caption, std::function<void()> onClick) {
    // Must come first: it creates the image that becomes the button's target graphic.
    Frame(s.sprite);
    ui::Button* b = _object->AddComponent<ui::Button>();
    b->SetTargetGraphic(image());
    if (!s.pressedSprite.empty()) b->SetPressedSprite(render::SpriteAtlas::Get(s.pressedSprite));
    if (!caption.empty()) Label(std::move(caption), s.label);
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return *this;
}

// Adds to the listeners already there. Does nothing until the object has a button, so call it
// after Button.
UiNode& UiNode::OnClick(std::function<void()> onClick) {
    if (ui::Button* b = button()) b->onClick.AddListener(std::move(onClick));
    return *this;
}

UiNode& UiNode::Group(float alpha) {
    CanvasGroup* g = _object->GetComponent<CanvasGroup>();
    if (!g) g = _object->AddComponent<CanvasGroup>();
    g->SetAlpha(alpha);
    return *this;
}

UiNode& UiNode::Mask() {
    if (!_object->GetComponent<RectMask2D>()) _object->AddComponent<RectMask2D>();
    return *this;
}

UiNode& UiNode::NoHits() {
    // Affects only graphics already attached; those added by later calls keep their own setting.
    for (Graphic* g : _object->GetComponents<Graphic>()) g->SetRaycastTarget(false);
    return *this;
}

UiNode& UiNode::VerticalLayout(float spacing, Padding padding, bool fitContent) {
    auto* l = _object->AddComponent<VerticalLayoutGroup>();
    l->SetSpacing(spacing);
    l->SetPadding(padding);
    l->SetFitContent(fitContent);
    l->SetChildAlignment(TextAnchor::UpperCenter);
    return *this;
}

UiNode& UiNode::HorizontalLayout(float spacing, Padding padding, bool fitContent) {
    auto* l = _object->AddComponent<HorizontalLayoutGroup>();
    l->SetSpacing(spacing);
    l->SetPadding(padding);
    l->SetFitContent(fitContent);
    l->SetChildAlignment(TextAnchor::MiddleCenter);
    return *this;
}

UiNode& UiNode::Grid(Vector2 cell, Vector2 spacing, int columns, bool fitContent) {
    auto* g = _object->AddComponent<GridLayoutGroup>();
    g->SetCellSize(cell);
    g->SetCellSpacing(spacing);
    g->SetColumnCount(columns);
    g->SetFitContent(fitContent);
    g->SetChildAlignment(TextAnchor::UpperCenter);
    return *this;
}

UiNode UiNode::Bar(std::string name, float fillAmount, std::string_view fillArt) const {
    UiNode bar = Child(std::move(name)).Size(600, 56).Frame(_style->barFrame);
    // The inset of 8 on each side leaves 584 × 40 inside the 600 × 56 frame. The amount shown
    // comes from the image's fill, not from resizing this rectangle.
    UiNode fill = bar.Child("Fill").Stretch(8, 8, 8, 8).Image(fillArt.empty() ? std::string_view(_style->barFill) : fillArt);
    fill.image()->SetType(Image::Type::Filled);
    fill.image()->SetFillMethod(Image::FillMethod::Horizontal);
    fill.image()->SetFillAmount(fillAmount);
    fill.image()->SetRaycastTarget(false);
    return bar;
}

UiNode UiNode::Toggle(std::string name, std::string caption, bool isOn, ToggleGroup* group) const {
    UiNode root = Child(std::move(name)).Size(420, 96);
    UiNode box = root.Child("Box").Anchor({0, 0.5f}).Size(88, 88).Frame(_style->wellFrame);
    UiNode check = box.Child("Check").Size(64, 64).Image("icons/check");
    check.image()->SetRaycastTarget(false);
    // The left margin of 110 clears the 88-wide box and leaves a gap of 22.
    root.Child("Caption").Stretch(110, 0, 0, 0).Text(std::move(caption), _style->body.Aligned(TextAnchor::MiddleLeft));
    // The whole row takes the press, not just the box.
    root.Fill(Color::clear());
    ui::Toggle* t = root.Add<ui::Toggle>();
    t->SetTargetGraphic(box.image());
    t->SetGraphic(check.image());
    // The starting state is set silently and before the toggle joins its group.
    t->SetIsOnWithoutNotify(isOn);
    if (group) t->SetGroup(group);
    return root;
}

UiNode UiNode::Slider(std::string name, float min, float max, float value) const {
    UiNode root = Child(std::move(name)).Size(600, 80);
    root.Child("Track").Stretch(0, 22, 0, 22).Frame(_style->barFrame);
    UiNode fillArea = root.Child("Fill Area").Stretch(14, 30, 14, 30);
    UiNode fill = fillArea.Child("Fill").Stretch().Frame(_style->barFill);
    fill.image()->SetRaycastTarget(false);
    // The inset of 30 is nearly half the 64-wide knob, so a knob centred on either end of this
    // area passes the root's edge by only 2 units.
    UiNode handleArea = root.Child("Handle Area").Stretch(30, 0, 30, 0);
    UiNode handle = handleArea.Child("Handle").Anchors({0, 0}, {0, 1}).Size(64, 0).Image("ui/button_round");
    // The anchors span the area's full height, so a size delta of {64, 0} means 64 wide and as
    // tall as the area, replacing the zero height passed to Size.
    handle.rect().SetSizeDelta({64, 0});
    root.Fill(Color::clear());
    ui::Slider* s = root.Add<ui::Slider>();
    s->SetTargetGraphic(handle.image());
    s->SetMinValue(min);
    s->SetMaxValue(max);
    s->SetFillRect(&fill.rect());
    s->SetHandleRect(&handle.rect());
    // Comes after the range and both rectangles, so the value is applied to a fully wired slider.
    s->SetValueWithoutNotify(value);
    return root;
}

UiNode UiNode::ScrollView(std::string name, bool vertical) const {
    UiNode root = Child(std::move(name)).Size(800, 600).Frame(_style->wellFrame);
    UiNode viewport = root.Child("Viewport").Stretch(12, 12, 12, 12).Mask();
    viewport.Fill(Color::clear());
    UiNode content = viewport.Child("Content");
    if (vertical) {
        // Pinned to the top edge with the pivot there, so content that gets taller extends
        // downwards. The horizontal case does the same from the left edge.
        content.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1});
        content.rect().SetSizeDelta({0, 600});
        content.rect().SetAnchoredPosition({0, 0});
    } else {
        content.Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f});
        content.rect().SetSizeDelta({800, 0});
        content.rect().SetAnchoredPosition({0, 0});
    }
    ScrollRect* s = root.Add<ScrollRect>();
    s->SetContent(&content.rect());
    s->SetViewport(&viewport.rect());
    s->SetVertical(vertical);
    s->SetHorizontal(!vertical);
    // Returns the content so that callers can add items at once; the outer frame is two parents
    // up, above the viewport.
    return content;
}

UiNode UiNode::InputField(std::string name, std::string placeholder) const {
    UiNode root = Child(std::move(name)).Size(600, 96).Frame(_style->wellFrame);
    UiNode ph = root.Child("Placeholder").Stretch(24, 8, 24, 8).Text(std::move(placeholder), _style->caption.Aligned(TextAnchor::MiddleLeft));
    UiNode value = root.Child("Text").Stretch(24, 8, 24, 8).Text("", _style->body.Aligned(TextAnchor::MiddleLeft));
    value.text()->SetWrap(false);
    ui::InputField* f = root.Add<ui::InputField>();
    f->SetTargetGraphic(root.image());
    f->SetTextComponent(value.text());
    f->SetPlaceholder(ph.text());
    return root;
}

ui::Image* UiNode::image() const { return _object->GetComponent<ui::Image>(); }
// Looks on the object itself, then at its "Text" child, then at "Caption". A "Text" child without
// a text component ends the search with null; "Caption" is tried only when no "Text" child exists.
// For an input field this gives the typed value, not the placeholder.
ui::Text* UiNode::text() const {
    if (ui::Text* t = _object->GetComponent<ui::Text>()) return t;
    Transform* child = _object->transform().Find("Text");
    if (!child) child = _object->transform().Find("Caption");
    return child ? child->gameObject().GetComponent<ui::Text>() : nullptr;
}
ui::Button* UiNode::button() const { return _object->GetComponent<ui::Button>(); }

UiNode UiBuilder::Canvas(std::string name, const UiStyle& style) {
    GameObject* o = GameObject::Create<RectTransform>(std::move(name));
    o->AddComponent<ui::Canvas>();
    RectTransform::Of(*o)->SetSize({ui::Canvas::kReferenceWidth, ui::Canvas::kReferenceHeight});
    // Only the style's address is kept, so the style must outlive every node made from this one; a
    // temporary would leave them dangling. The same holds for Wrap.
    return UiNode(o, &style);
}

UiNode UiBuilder::Wrap(GameObject* object, const UiStyle& style) { return UiNode(object, &style); }

void UiBuilder::RegisterTemplate(std::string id, std::function<void(GameObject& root)> build) {
    // The last member supplies a RectTransform for the template's root, which lets the build
    // function lay it out as a UI object.
    PrefabRegistry::Register(Prefab{std::move(id), std::move(build), [] { return std::make_unique<RectTransform>(); }});
}

}  // namespace engine::ui
