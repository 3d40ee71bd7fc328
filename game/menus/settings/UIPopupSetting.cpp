/*
 * Builds the settings card and keeps its controls in step with the player record. The registered
 * builder stacks the volume, language and save rows and connects their listeners; showing the
 * popup copies the record's volumes and the current language into the controls without firing
 * those listeners. A slider move runs the other way: the record first, then the audio manager,
 * then the percentage text. The record is looked up afresh on each use, and without one the
 * sliders still move but store nothing.
 */
#include "game/menus/settings/UIPopupSetting.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/text/Texts.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/ui/PopupWindow.h"
#include "game/menus/settings/UISaveTransferRows.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/services/AudioManager.h"
#include "game/services/LanguageSetting.h"
#include "game/services/SoundCommon.h"

#include <fmt/format.h>

#include <cmath>

using engine::ui::TextAnchor;
using engine::ui::UiNode;

namespace {

constexpr float kCardWidth = 860.0f;
// The card's width less 60 units at each side: 860 - 120 = 740. The card's layout uses the same
// 60, so change them together.
constexpr float kRowWidth = 740.0f;

/// "Music" or "Sound" with its slider and the level in per cent.
engine::ui::Slider* VolumeRow(UiNode& card, const std::string& name, const std::string& caption, float value,
                              engine::Ref<engine::ui::Text>& percent) {
    const engine::ui::UiStyle& s = card.style();
    UiNode row = UIPopupSetting::AddRow(card, name);
    row.Child("Caption").Anchor({0, 0.5f}).Pos(0, 0).Size(180, 64)
        .Text(engine::text::TextKey(caption), s.heading.With(40).With(engine::Color::white()))
        .text()->SetAlignment(TextAnchor::MiddleLeft);
    // The slider covers 190 to 190 + 430 = 620, and the level text takes the last 110 units of the
    // row, from 630 to 740.
    UiNode slider = row.Slider("Slider", 0.0f, 1.0f, value);
    slider.Anchor({0, 0.5f}).Pos(190, 0).Size(430, 110);
    UiNode level = row.Child("Value").Anchor({1, 0.5f}).Pos(0, 0).Size(110, 64);
    level.Text("", s.heading.With(36).With(s.gold));
    level.text()->SetAlignment(TextAnchor::MiddleRight);
    // Hands the text back through the reference parameter. It stays blank until ShowPercent writes
    // it.
    percent = level.text();
    return slider.Get<engine::ui::Slider>();
}

/// "Language" and one choice per text table, each named in its own language; a tap switches at once.
void LanguageRow(UiNode& card, UIPopupSetting& setting) {
    const engine::ui::UiStyle& s = card.style();
    UiNode row = UIPopupSetting::AddRow(card, "Language");
    constexpr float captionWidth = 200.0f;  // "Language" is the widest caption
    row.Child("Caption").Anchor({0, 0.5f}).Pos(0, 0).Size(captionWidth, 64)
        .Text(engine::text::TextKey("settings.language"), s.heading.With(40).With(engine::Color::white()))
        .text()->SetAlignment(TextAnchor::MiddleLeft);
    auto* group = row.Add<engine::ui::ToggleGroup>();
    const std::vector<LanguageSetting::Choice> choices = LanguageSetting::Choices();
    // Shares the room beside the caption equally: three choices get (740 - 200) / 3 = 180 units
    // each, drawn 170 wide to leave a gap of 10. The lower bound of 1 avoids dividing by zero when
    // there are no choices.
    const float width = (kRowWidth - captionWidth) / static_cast<float>(std::max<std::size_t>(choices.size(), 1));
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const std::string code = choices[i].code;
        UiNode choice = row.Toggle(code, choices[i].name, code == engine::text::Texts::Language(), group);
        choice.Anchor({0, 0.5f}).Pos(captionWidth + width * static_cast<float>(i), 0).Size(width - 10.0f, 96);
        auto* toggle = choice.Get<engine::ui::Toggle>();
        toggle->onValueChanged.AddListener([code](bool on) {
            // Picking a language also switches the previous toggle off, and that change must not
            // choose anything. A toggle for the language already in use is ignored too, so there
            // is no sound and no reload.
            if (!on || code == engine::text::Texts::Language()) return;
            AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
            LanguageSetting::Choose(code);
        });
        setting.languageToggles.emplace_back(code, engine::Ref<engine::ui::Toggle>(toggle));
    }
}

}  // namespace

UiNode UIPopupSetting::AddRow(UiNode& card, std::string name, float height) {
    return card.Child(std::move(name)).Size(kRowWidth, height);
}

UiNode UIPopupSetting::AddButtonRow(UiNode& card, std::string name, std::string caption, std::function<void()> onClick) {
    UiNode row = AddRow(card, std::move(name), 130.0f);
    // The callback is copied into the button, so the caller need not keep it. An empty one is
    // allowed: the button then only plays its sound.
    row.Child("Button").Stretch(60, 5, 60, 5).Button(card.style().secondary, engine::text::TextKey(std::move(caption)), [onClick] {
        AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
        if (onClick) onClick();
    });
    return row;
}

void UIPopupSetting::RegisterTemplate() {
    engine::ui::UiBuilder::RegisterTemplate(TemplateId, [](engine::GameObject& root) {
        UiNode card = TrellFramework::Popup::PopupWindow::Build(engine::ui::UiBuilder::Wrap(&root), "settings.title",
                                                                kCardWidth, 500);
        // The rows stack under the ribbon and the card grows to hold them: a new row is one AddRow call.
        for (const char* fixed : {"Ribbon", "Close"})
            if (engine::Transform* part = card.rect().Find(fixed))
                part->gameObject().AddComponent<engine::ui::LayoutElement>()->SetIgnoreLayout(true);
        card.VerticalLayout(24.0f, {60.0f, 60.0f, 120.0f, 70.0f}, true);

        auto* setting = root.AddComponent<UIPopupSetting>();
        const UserData* user = setting->User();
        // The sliders start from the record, or at full volume when there is none yet. OnEnable
        // sets them again on showing.
        setting->sliderBGM = VolumeRow(card, "Music", "settings.music", user ? user->volumeBGM : 1.0f, setting->txtBGMValue);
        setting->sliderSFX = VolumeRow(card, "Sound", "settings.sound", user ? user->volumeSFX : 1.0f, setting->txtSFXValue);
        // Connected only after the sliders have their starting values, so building the card
        // neither writes to the record nor plays a sound. The component must outlive the sliders,
        // since the listeners hold a plain pointer to it; both belong to the same popup.
        setting->sliderBGM->onValueChanged.AddListener([setting](float) { setting->ChangeBGMValue(); });
        setting->sliderSFX->onValueChanged.AddListener([setting](float) { setting->ChangeSFXValue(); });
        LanguageRow(card, *setting);
        UISaveTransferRows::Build(card);
    });
}

// A record wired to this component wins over the data manager's. Callers must expect null, which
// is returned when neither has one.
UserData* UIPopupSetting::User() const {
    if (userData) return userData;
    if (!DataManager::HasInstance()) return nullptr;
    DataManager* manager = DataManager::Instance();
    return manager ? manager->UserData() : nullptr;
}

void UIPopupSetting::OnEnable() {
    if (const UserData* user = User()) {
        // Set without notifying: otherwise opening the popup would run the change handlers and
        // play the sound-effect tap.
        if (sliderBGM) sliderBGM->SetValueWithoutNotify(user->volumeBGM);
        if (sliderSFX) sliderSFX->SetValueWithoutNotify(user->volumeSFX);
    }
    ShowPercent();
    for (auto& [code, toggle] : languageToggles)
        if (toggle) toggle->SetIsOnWithoutNotify(code == engine::text::Texts::Language());
}

void UIPopupSetting::ChangeBGMValue() {
    // The record has to be written first, because SetBGMVolume is given no value of its own.
    if (UserData* user = User(); user && sliderBGM) user->volumeBGM = sliderBGM->value();
    AudioManager::SetBGMVolume();
    ShowPercent();
}

void UIPopupSetting::ChangeSFXValue() {
    if (UserData* user = User(); user && sliderSFX) user->volumeSFX = sliderSFX->value();
    AudioManager::SetSFXVolume();
    // Comes after the volume update, so that the tap is heard at the level just chosen.
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON, true);
    ShowPercent();
}

void UIPopupSetting::ShowPercent() {
    auto percent = [](const engine::Ref<engine::ui::Slider>& slider) {
        // Rounds to the nearest whole number instead of cutting off, so 0.456 shows as 46%. A
        // missing slider shows 0%.
        return fmt::format("{}%", slider ? static_cast<int>(std::lround(slider->value() * 100.0f)) : 0);
    };
    if (txtBGMValue) txtBGMValue->SetText(percent(sliderBGM));
    if (txtSFXValue) txtSFXValue->SetText(percent(sliderSFX));
}
