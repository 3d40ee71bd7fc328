/*
 * Keeps an edited string and mirrors it to a text component. SetText and the typing loop in Update
 * both pass characters through Accepts and store them as UTF-8. Refresh then derives the shown
 * text, the caret and the placeholder from _text, _focused and _blink, so a change to any of these
 * has to be followed by it. OnSelect and OnDeselect switch the focus, without which Update does
 * nothing.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts as
// 1.
std::size_t CountCodepoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The code point's size picks one to four bytes; U+20AC takes three: E2 82 AC.
void AppendUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    Refresh();
}

void InputField::SetText(std::string text) {
    std::string filtered;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = NextCodepoint(text, i);
        if (Accepts(c)) AppendUtf8(filtered, c);
    }
    // Compared after filtering, so text that ends up the same raises no event.
    if (filtered == _text) return;
    _text = std::move(filtered);
    Refresh();
    onValueChanged.Invoke(_text);
}

// Control characters are refused for every content type. While typing, _text grows with each
// accepted character, so after "1.5" another dot is refused, and so is a minus.
bool InputField::Accepts(char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (_contentType) {
        case ContentType::Standard: return true;
        case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && _text.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && _text.empty()) || (c == '.' && _text.find('.') == std::string::npos);
    }
    return true;
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) EventSystem::Current().SetSelectedGameObject(&gameObject());
}

void InputField::OnSelect() {
    if (!IsInteractable()) return;
    _focused = true;
    // Restarts the blink in its visible half, so the caret shows at once.
    _blink = 0;
    Refresh();
}

void InputField::OnDeselect() {
    // Without focus there is no edit to end, so onEndEdit stays silent.
    if (!_focused) return;
    _focused = false;
    Refresh();
    onEndEdit.Invoke(_text);
}

void InputField::Update() {
    if (!_focused) return;
    bool changed = false;
    const std::string& typed = Input::TextThisFrame();
    std::size_t i = 0;
    while (i < typed.size()) {
        char32_t c = NextCodepoint(typed, i);
        if (!Accepts(c)) continue;
        // Checked before each append, since one frame can bring several characters; the rest of
        // the frame's input is dropped at the limit.
        if (_characterLimit > 0 && static_cast<int>(CountCodepoints(_text)) >= _characterLimit) break;
        AppendUtf8(_text, c);
        changed = true;
    }
    bool end = false;
    for (EditKey key : Input::EditKeysThisFrame()) {
        if (key == EditKey::Backspace && !_text.empty()) {
            // Steps back over continuation bytes to the lead byte, so a whole character goes and
            // the string stays valid UTF-8.
            std::size_t cut = _text.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0) == 0x80) --cut;
            _text.erase(cut);
            changed = true;
        } else if (key == EditKey::Return) {
            end = true;
        }
    }
    if (changed) onValueChanged.Invoke(_text);
    _blink += Time::unscaledDeltaTime;
    Refresh();
    // Left until last, so onValueChanged has already reported this frame's text when the selection
    // is cleared.
    if (end) EventSystem::Current().SetSelectedGameObject(nullptr);
}

void InputField::Refresh() {
    if (Text* t = _textComponent.get()) {
        t->SetRichText(false);
        // The caret is on for half a second and off for the next: at 0.4 s the product truncates
        // to 0 (shown), at 0.7 s to 1 (hidden).
        const bool caret = _focused && static_cast<int>(_blink * 2.0f) % 2 == 0;
        t->SetText(caret ? _text + "|" : _text);
    }
    if (Text* p = _placeholder.get()) p->SetEnabled(_text.empty() && !_focused);
}

}  // namespace engine::ui
