#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine::ui {
class Text;
}

/// The top bar's coin amount. The label shrinks its font to fit its well; an amount that still does not
/// fit at the smallest size is shortened ("2.14B"), and a tap on the well shows the whole number for a
/// moment below it.
class CoinCounter final : public engine::Component {
public:
    /// The label it writes to sits on the same object.
    engine::Ref<engine::GameObject> fullPanel;
    engine::Ref<engine::ui::Text> fullText;

    void Show(int amount);
    /// Shows (or, shown, hides) the whole amount below the well.
    void ShowFullAmount();
    bool IsShortened() const { return _shortened; }

    /// Three significant digits with K, M or B, cut rather than rounded so it never shows more than there
    /// is: 2,147,483,647 is "2.14B", 12,345 is "12.3K".
    static std::string Shortened(int amount);

    void Update() override;

    static constexpr double FullAmountSeconds = 2.5;

private:
    int _amount = 0;
    bool _shortened = false;
    double _hideAt = 0;
};
