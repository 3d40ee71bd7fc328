/*
 * Assembles the common frame of the bottom menu's tabs and hands back a TabPanel of handles to its
 * parts. Create builds the panel, registers it with the BotUIController and leaves it inactive;
 * OnClose then gives the close button and the controller the same close action. ScrollList and
 * Cell are independent helpers for filling the body.
 */
#include "game/menus/common/TabPanel.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/framework/ui/UICloseButton.h"
#include "game/menus/common/BotUIController.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

#include <cstddef>

using engine::ui::UiNode;

namespace {

/// Panels punch in when they open.
class TabPanelPunch final : public engine::Component {
public:
    void OnEnable() override {
        engine::Transform& t = transform();
        // A panel reopened during its punch would start from a half-scaled state, so the old tween
        // is killed and the scale put back to 1 first.
        engine::anim::DOKill(t);
        t.SetLocalScale({1, 1, 1});
        engine::anim::DOPunchScale(t, {0.035f, 0.035f, 0}, 0.25f, 6, 0.5f);
    }
    void OnDisable() override {
        engine::anim::DOKill(transform());
        transform().SetLocalScale({1, 1, 1});
    }
};

// Changes a copy of the title style, so other titles keep their colour and outline.
engine::ui::TextStyle RibbonText(const engine::ui::UiStyle& style) {
    engine::ui::TextStyle text = style.title.With(46);
    text.color = engine::Color::FromHex("3A2600");
    text.outlineWidth = 0;
    return text;
}

}  // namespace

TabPanel TabPanel::Create(UiNode& tabs, BotUIController& bot, EnumBotTab tab, std::string titleText,
                          engine::Vector2 smallSize) {
    const auto& style = tabs.style();
    TabPanel panel;
    panel._bot = &bot;
    panel._tab = tab;
    // Both sides must be positive; a size with one side zero counts as none and gives the full
    // panel.
    const bool small = smallSize.x > 0 && smallSize.y > 0;
    panel.root = tabs.Child(std::string(ToString(tab)));
    if (small) {
        panel.root.Size(smallSize.x, smallSize.y);
    } else {
        panel.root.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0});
        // The anchors span the parent's width, so the x here is a difference: -16 leaves 8 units
        // free on each side. The height is absolute, as both anchors lie on the bottom edge.
        panel.root.rect().SetSizeDelta({-16, FullHeight});
        panel.root.rect().SetAnchoredPosition({0, 0});
    }
    panel.root.Frame(style.panelFrame);  // takes the presses meant for the battlefield behind it
    panel.root.Add<TabPanelPunch>();
    panel.root.Add<engine::ui::CachedGroup>();  // an open tab standing still is drawn from textures

    panel.ribbon = panel.root.Child("Ribbon").Top(-26).Size(small ? 520 : 600, RibbonHeight).Frame("ui/ribbon");
    panel.ribbon.NoHits();
    UiNode title = panel.ribbon.Child("Title").Stretch(60, 14, 60, 8);
    title.Text(engine::text::TextKey(std::move(titleText)), RibbonText(style));
    panel.title = title.text();

    panel.closeButton = UICloseButton::Build(panel.root);

    // The last inset, 96 + 30 = 126, keeps the content clear of the ribbon.
    panel.body = panel.root.Child("Body").Stretch(Margin, Margin, Margin, RibbonHeight + 30);
    panel.root.Active(false);
    // The enum's number is the slot index, so `tab` must be one that has a slot in _botPopup.
    bot._botPopup[static_cast<std::size_t>(static_cast<int>(tab))] = panel.root.gameObject();
    return panel;
}

void TabPanel::OnClose(std::function<void()> close) const {
    // Passes a copy, because the lambda below moves `close` away; this call has to stay first. The
    // sound belongs to the button's handler alone, not to the action the controller receives.
    if (_bot) _bot->SetTabClose(_tab, close);
    engine::ui::UiNode button = closeButton;
    button.OnClick([close = std::move(close)] {
        AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
        if (close) close();
    });
}

UiNode TabPanel::ScrollList(UiNode& parent, std::string name, float spacing) {
    UiNode content = parent.ScrollView(std::move(name));
    // ScrollView returns the content, two levels below the list's own object. Climbing content,
    // viewport, list reaches the object that has to be stretched over the parent.
    UiNode root = UiNode(&content.gameObject()->transform().parent()->parent()->gameObject(), &parent.style());
    root.Stretch();
    content.VerticalLayout(spacing, {8, 8, 8, 8}, true);
    content.Get<engine::ui::VerticalLayoutGroup>()->SetStretchChildren(true);
    return content;
}

UiNode TabPanel::Cell(UiNode& list, std::string name, float height) {
    // The width of 100 is nominal, since ScrollList's layout stretches its children. A height of
    // 90 is raised to 120, while 170 stays.
    UiNode cell = list.Child(std::move(name)).Size(100, height < MinCellHeight ? MinCellHeight : height);
    cell.Frame(list.style().plainFrame);
    return cell;
}
