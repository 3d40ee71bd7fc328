#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/text/TextKey.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStyle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class Button;
class Text;
class Toggle;
class ToggleGroup;
class Slider;
class ScrollRect;
class InputField;

/// A UI object under construction: chained calls place it and give it its parts, so a screen reads top to
/// bottom in one function:
///
///   UiNode panel = canvas.Child("Settings").Size(900, 1100).Frame(style.panelFrame);
///   panel.Child("Title").Top(40).Size(800, 80).Label("설정", style.title);
///   panel.Child("Close").Anchor({1, 1}).Pos(-30, -30).Size(120, 120).Button(style.danger, "X", [&] { … });
///
/// Positions are UI units from the anchor (y up). Every call returns the node itself, except Child and the
/// compound widgets, which return the new part.
class UiNode {
public:
    UiNode() = default;
    UiNode(GameObject* object, const UiStyle* style) : _object(object), _style(style) {}

    GameObject* gameObject() const { return _object; }
    RectTransform& rect() const { return *RectTransform::Of(*_object); }
    const UiStyle& style() const { return *_style; }
    explicit operator bool() const { return _object != nullptr; }

    /// A new child object with a RectTransform (centred, 100 × 100 until sized).
    UiNode Child(std::string name) const;

    // Placement
    UiNode& Anchor(Vector2 anchor);  // anchors and pivot at the same point of the parent
    UiNode& Anchors(Vector2 min, Vector2 max);
    UiNode& Pivot(Vector2 pivot);
    UiNode& Size(float width, float height);
    UiNode& Pos(float x, float y);
    /// Fills the parent, inset by margins.
    UiNode& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    /// Anchored at the parent's top centre, `offset` below its top edge.
    UiNode& Top(float offset);
    /// Anchored at the parent's bottom centre, `offset` above its bottom edge.
    UiNode& Bottom(float offset);
    UiNode& Active(bool active);

    // Parts
    UiNode& Image(std::string_view artId, Color color = Color::white());
    /// A 9-sliced frame over the whole rectangle.
    UiNode& Frame(std::string_view artId, Color color = Color::white());
    UiNode& Fill(Color color);
    UiNode& NativeSize();
    UiNode& Text(std::string text, const TextStyle& style);
    /// A label showing the text table's entry (read again on every change of language).
    UiNode& Text(text::TextKey key, const TextStyle& style);
    /// A text child stretched over this object (a button's caption).
    UiNode& Label(std::string text, const TextStyle& style);
    UiNode& Label(text::TextKey key, const TextStyle& style);
    /// Makes this object's label (its own, its "Text" child's or its "Caption" child's) show the text table's
    /// entry for `key`, read again on every change of language.
    UiNode& Key(std::string key, std::vector<std::string> args = {});
    UiNode& Button(const ButtonStyle& style, std::string caption = {}, std::function<void()> onClick = {});
    UiNode& Button(const ButtonStyle& style, text::TextKey caption, std::function<void()> onClick = {});
    UiNode& OnClick(std::function<void()> onClick);
    UiNode& Group(float alpha);
    UiNode& Mask();
    UiNode& NoHits();
    UiNode& VerticalLayout(float spacing, Padding padding = {}, bool fitContent = false);
    UiNode& HorizontalLayout(float spacing, Padding padding = {}, bool fitContent = false);
    UiNode& Grid(Vector2 cell, Vector2 spacing, int columns = 0, bool fitContent = false);

    // Compound widgets (built as children; each returns the new widget's node)
    /// A framed bar with a horizontally filled "Fill" child.
    UiNode Bar(std::string name, float fillAmount, std::string_view fillArt = {}) const;
    /// A check box with a caption on its right; its check mark is the child "Check".
    UiNode Toggle(std::string name, std::string caption, bool isOn, ToggleGroup* group = nullptr) const;
    UiNode Toggle(std::string name, text::TextKey caption, bool isOn, ToggleGroup* group = nullptr) const;
    /// A track with a fill and a knob ("Fill Area/Fill", "Handle Area/Handle").
    UiNode Slider(std::string name, float min, float max, float value) const;
    /// A clipped viewport ("Viewport") whose content ("Viewport/Content") scrolls; returns the content.
    UiNode ScrollView(std::string name, bool vertical = true) const;
    /// A framed text box with a placeholder.
    UiNode InputField(std::string name, std::string placeholder) const;
    UiNode InputField(std::string name, text::TextKey placeholder) const;

    // The parts, once added
    ui::Image* image() const;
    ui::Text* text() const;
    ui::Button* button() const;
    template <class T>
    T* Get() const { return _object->GetComponent<T>(); }
    template <class T, class... A>
    T* Add(A&&... args) const { return _object->AddComponent<T>(std::forward<A>(args)...); }

private:
    GameObject* _object = nullptr;
    const UiStyle* _style = nullptr;
};

}  // namespace engine::ui
