#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiNode.h"
#include "game/player/RecordRef.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui

class UserData;

/// The settings popup's content: the music and sound-effect volume sliders, bound to the player record's
/// two volumes and the audio package, and the language the game speaks. It sits on the "SettingPopup" template next to its PopupWindow.
class UIPopupSetting final : public engine::Component {
public:
    static constexpr const char* TemplateId = "SettingPopup";

    /// Registers the "SettingPopup" template (the card, its rows, the sliders).
    static void RegisterTemplate();

    /// A new row of the card, laid out under the ones before it (`height` UI units high, the card's width).
    static engine::ui::UiNode AddRow(engine::ui::UiNode& card, std::string name, float height = 120.0f);
    /// A row holding one wide button; `caption` is its key in the text table.
    static engine::ui::UiNode AddButtonRow(engine::ui::UiNode& card, std::string name, std::string caption,
                                           std::function<void()> onClick);

    // ---- scene wiring ----
    /// The player record; empty: the data manager's.
    RecordRef userData;
    engine::Ref<engine::ui::Slider> sliderBGM;
    engine::Ref<engine::ui::Slider> sliderSFX;
    /// The volumes in per cent beside the sliders.
    engine::Ref<engine::ui::Text> txtBGMValue;
    engine::Ref<engine::ui::Text> txtSFXValue;
    /// The language choices by code; the current language's is on.
    std::vector<std::pair<std::string, engine::Ref<engine::ui::Toggle>>> languageToggles;

    /// The music slider moved: the record's volumeBGM follows, then the "BGM" category.
    void ChangeBGMValue();
    /// The sound slider moved: volumeSFX and the "SFX" category follow, and a tap lets the player hear it.
    void ChangeSFXValue();

    /// Shown: the sliders take the record's volumes.
    void OnEnable() override;

private:
    UserData* User() const;
    void ShowPercent();
};
