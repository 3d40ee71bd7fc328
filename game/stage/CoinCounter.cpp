/*
 * Writes a coin amount into the text on its own object and falls back to the short form when the
 * full one wraps or is wider than its rectangle. Show stores the amount and chooses the form.
 * ShowFullAmount toggles the panel and sets the deadline that Update compares with the clock each
 * frame.
 */
#include "game/stage/CoinCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/UtilityFunctions.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>

std::string CoinCounter::Shortened(int amount) {
    const std::int64_t whole = amount;
    // Taken in 64 bits, since the magnitude of the lowest int does not fit in an int.
    const std::int64_t magnitude = std::llabs(whole);
    if (magnitude < 1000) return fmt::format("{}", amount);
    static constexpr struct {
        std::int64_t unit;
        char suffix;
    } units[] = {{1'000'000'000, 'B'}, {1'000'000, 'M'}, {1'000, 'K'}};
    for (const auto& u : units) {
        if (magnitude < u.unit) continue;
        const std::int64_t integral = magnitude / u.unit;
        // Digits after the point so that three show in all; cut, never rounded up.
        const int decimals = integral >= 100 ? 0 : integral >= 10 ? 1 : 2;
        std::int64_t scale = 1;
        for (int i = 0; i < decimals; ++i) scale *= 10;
        // For 2,147,483,647 the rest is 147,483,647; times 100 and divided by 1,000,000,000 it
        // leaves 14.
        const std::int64_t fraction = magnitude % u.unit * scale / u.unit;
        const char* sign = whole < 0 ? "-" : "";
        if (decimals == 0) return fmt::format("{}{}{}", sign, integral, u.suffix);
        // The fraction is padded with zeros to its width, or 1,050 would read "1.5K" instead of
        // "1.05K".
        return fmt::format("{}{}.{:0{}}{}", sign, integral, fraction, decimals, u.suffix);
    }
    return fmt::format("{}", amount);
}

void CoinCounter::Show(int amount) {
    _amount = amount;
    engine::ui::Text* label = gameObject().GetComponent<engine::ui::Text>();
    if (label == nullptr) return;
    std::string full = UtilityFunctions::GetAmountWithComma(amount);
    // The full text goes in first, because the layout read next has to be that of the full amount
    // even when the label still held a short one.
    if (label->text() != full) label->SetText(full);
    const auto& layout = label->Layout();
    const engine::ui::RectTransform* rect = label->rectTransform();
    _shortened = rect != nullptr && (layout.lines.size() > 1 || layout.width > rect->rect().width);
    if (_shortened) label->SetText(Shortened(amount));
    if (engine::ui::Text* text = fullText.get()) text->SetText(std::move(full));
}

void CoinCounter::ShowFullAmount() {
    engine::GameObject* panel = fullPanel.get();
    if (panel == nullptr) return;
    if (panel->activeSelf()) {
        panel->SetActive(false);
        return;
    }
    if (engine::ui::Text* text = fullText.get()) text->SetText(UtilityFunctions::GetAmountWithComma(_amount));
    panel->SetActive(true);
    // Unscaled time, so the game's speed does not change how long the panel stays.
    _hideAt = engine::Time::unscaledTime + FullAmountSeconds;
}

void CoinCounter::Update() {
    engine::GameObject* panel = fullPanel.get();
    if (panel != nullptr && panel->activeSelf() && engine::Time::unscaledTime >= _hideAt) panel->SetActive(false);
}
