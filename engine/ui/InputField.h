#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine::ui {


/// A one-line text box (the debug panel's): a press focuses it, typed text is appended at the end, Backspace
/// removes the last character, Return or a press elsewhere ends the edit. The placeholder shows while empty.
class InputField final : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    void SetTextComponent(Text* t) { _textComponent = t; Refresh(); }
    void SetPlaceholder(Text* t) { _placeholder = t; Refresh(); }
    void SetContentType(ContentType t) { _contentType = t; }
    /// 0: no limit. Counted in characters, not bytes.
    void SetCharacterLimit(int n) { _characterLimit = n; }
    bool isFocused() const { return _focused; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;
    void Awake() override;

private:
    bool Accepts(char32_t c) const;
    void Refresh();

    std::string _text;
    Ref<Text> _textComponent;
    Ref<Text> _placeholder;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    bool _focused = false;
    float _blink = 0;
};

}  // namespace engine::ui
