/*
 * Builds the gauge from the outside in: frame, inset fill area, fill, then the caption on top. The
 * slider sits on the frame node and sizes the fill, so callers move the gauge by setting the
 * slider's value as a fraction.
 */
#include "game/menus/common/MenuGauge.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"

MenuGauge MenuGauge::Create(engine::ui::UiNode& parent, std::string name, float width, float height,
                            std::string_view fillArt, int captionSize) {
    const engine::ui::UiStyle& style = parent.style();
    MenuGauge gauge;
    gauge.node = parent.Child(std::move(name)).Size(width, height).Frame(style.barFrame);
    gauge.node.NoHits();
    engine::ui::UiNode area = gauge.node.Child("Fill Area").Stretch(6, 6, 6, 6);
    engine::ui::UiNode fill = area.Child("Fill").Stretch().Frame(fillArt);
    fill.NoHits();
    gauge.slider = gauge.node.Add<engine::ui::Slider>();
    gauge.slider->SetInteractable(false);
    gauge.slider->SetFillRect(&fill.rect());
    // With a range of 0 to 1, callers pass a share: 30 of 120 is 0.25. The range is set before the
    // starting value, which is written without notifying listeners.
    gauge.slider->SetMinValue(0);
    gauge.slider->SetMaxValue(1);
    gauge.slider->SetValueWithoutNotify(0);
    engine::ui::TextStyle text = style.number;
    text.size = captionSize;
    engine::ui::UiNode caption = gauge.node.Child("Caption").Stretch(0, 0, 0, 2);
    caption.Text({}, text).NoHits();
    gauge.caption = caption.text();
    return gauge;
}
