#include "game/menus/upgrade/UITabUpgrade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/TabPanel.h"
#include "game/menus/common/UIPulse.h"

#include <string>

using engine::ui::TextAnchor;
using engine::ui::UiNode;
using Stat = UpgradePurchase::Stat;

namespace {

/// A price with its coin: the button's, or the grey plate's under it when the coins do not reach it.
engine::ui::Text* Price(UiNode& parent, const engine::ui::TextStyle& style) {
    UiNode row = parent.Child("Price").Stretch(0, 8, 0, 56);
    row.NoHits();
    row.Child("Coin").Anchor({0, 0.5f}).Pos(30, 0).Size(52, 52).Image("icons/coin").NoHits();
    UiNode text = row.Child("Text").Stretch(86, 0, 16, 0);
    text.Text("", style.Aligned(TextAnchor::MiddleLeft));
    text.NoHits();
    return text.text();
}

}  // namespace

UITabUpgrade* UITabUpgrade::Build(UiNode& tabs, BotUIController& bot) {
    const auto& style = tabs.style();
    TabPanel panel = TabPanel::Create(tabs, bot, EnumBotTab::Upgrade, "menu.upgrade");
    auto* tab = panel.root.Add<UITabUpgrade>();
    tab->userData = bot.userData;
    tab->botUIController = &bot;
    panel.OnClose([tab] { tab->Close(); });

    UiNode list = TabPanel::ScrollList(panel.body);
    const engine::ui::TextStyle heading = style.heading.With(42);
    const engine::ui::TextStyle value{engine::ui::FontWeight::Bold, 40, style.text, TextAnchor::MiddleLeft, 2.5f};
    for (const StatUpgrades::Row& look : StatUpgrades::All()) {
        Row& row = tab->RowOf(look.id);
        UiNode cell = TabPanel::Cell(list, std::string(look.rowName), 182);
        UiNode iconFrame = cell.Child("IconFrame").Anchor({0, 0.5f}).Pos(18, 0).Size(146, 146).Frame(style.wellFrame);
        iconFrame.NoHits();
        UiNode icon = iconFrame.Child("Icon").Size(112, 112).Image(look.icon);
        icon.NoHits();
        row.icon = &icon.gameObject()->transform();

        UiNode lv = cell.Child("Level").Anchor({0, 1}).Pos(186, -20).Size(440, 60);
        lv.Text("", heading.Aligned(TextAnchor::MiddleLeft));
        row.lv = lv.text();
        UiNode cur = cell.Child("Current").Anchor({0, 0}).Pos(186, 26).Size(300, 56);
        cur.Text("", value);
        row.cur = cur.text();
        UiNode next = cell.Child("Next").Anchor({0, 0}).Pos(476, 26).Size(160, 56);
        next.Text("", value.With(style.gain));
        row.next = next.text();

        // The grey plate says what the upgrade costs while the coins do not reach it; the button covers it
        // whenever they do.
        UiNode slot = cell.Child("Buy").Anchor({1, 0.5f}).Pos(-18, 0).Size(300, 146);
        UiNode plate = slot.Child("Disabled").Stretch().Frame("ui/button_navy");
        plate.NoHits();
        plate.Child("Caption").Top(8).Size(280, 44).Text(engine::text::TextKey("common.not_enough"), style.caption);
        row.price[1] = Price(plate, value.With(style.alert));

        UiNode button = slot.Child("Button").Stretch().Button(style.primary);
        button.Child("Caption").Top(8).Size(280, 44).Text(engine::text::TextKey("upgrade.buy"), style.primary.label.With(34)).NoHits();
        row.price[0] = Price(button, style.primary.label);
        const Stat stat = look.id;
        button.button()->onPress.AddListener([tab, stat] { tab->PointerDown(stat); });
        button.button()->onRelease.AddListener([tab, stat] { tab->PointerUp(stat); });
        row.button = button.gameObject();

        // The hand beside the button of the row that helps most against the next dragon, and a tag on the
        // button's top edge that says why.
        UiNode advice = cell.Child("Advice").Stretch();
        advice.NoHits();
        UiNode holder = advice.Child("Hand").Anchor({1, 0.5f}).Pos(-324, 0).Size(84, 84);
        holder.NoHits();
        // The picture points down: turned a quarter about its middle, it points at the button.
        UiNode hand = holder.Child("Picture").Stretch().Image("icons/hand_point").NoHits();
        hand.gameObject()->transform().SetLocalRotation(90.0f);
        auto* pulse = hand.Add<UIPulse>();
        pulse->amplitude = 0.08f;
        pulse->periodSeconds = 1.1f;
        UiNode tag = advice.Child("Tag").Anchor({1, 1}).Pos(-30, 16).Size(300, 46).Frame("ui/button_green").NoHits();
        tag.Child("Caption").Stretch(10, 0, 10, 0)
            .Text(engine::text::TextKey("upgrade.advice"), style.heading.With(30).Aligned(TextAnchor::MiddleCenter)).NoHits();
        advice.Active(false);
        row.advice = advice.gameObject();
    }
    return tab;
}
