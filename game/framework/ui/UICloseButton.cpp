/*
 * Builds a panel's round close button: Build only works out the centre offset from the inset, and
 * BuildAt does the rest.
 */
#include "game/framework/ui/UICloseButton.h"

#include "engine/ui/UiStyle.h"

engine::ui::UiNode UICloseButton::Build(engine::ui::UiNode& panel, std::function<void()> onClick) {
    return BuildAt(panel, {-Inset - Size / 2, -Inset - Size / 2}, std::move(onClick));
}

engine::ui::UiNode UICloseButton::BuildAt(engine::ui::UiNode& panel, engine::Vector2 offset, std::function<void()> onClick) {
    const engine::ui::UiStyle& style = panel.style();
    const engine::ui::ButtonStyle round{"ui/button_round", "ui/button_round_pressed", style.secondary.label};
    // Half the size turns the centre offset into the button's top right corner: Build's -74
    // becomes -14, the inset.
    engine::ui::UiNode close = panel.Child("Close").Anchor({1, 1}).Pos(offset.x + Size / 2, offset.y + Size / 2).Size(Size, Size);
    close.Button(round, {}, std::move(onClick));
    close.Child("Icon").Size(64, 64).Image("icons/close").NoHits();
    return close;
}
