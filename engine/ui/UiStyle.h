#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine::ui {

/// How a label looks.
struct TextStyle {
    FontWeight weight = FontWeight::Regular;
    int size = 36;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float outlineWidth = 0;  // UI units
    Color outlineColor = Color::FromBytes(0x1A, 0x16, 0x26);
    Vector2 shadowOffset{};  // UI units, y up
    Color shadowColor = {0, 0, 0, 0.55f};

    TextStyle With(int newSize) const {
        TextStyle s = *this;
        s.size = newSize;
        return s;
    }
    TextStyle With(Color newColor) const {
        TextStyle s = *this;
        s.color = newColor;
        return s;
    }
    TextStyle Aligned(TextAnchor a) const {
        TextStyle s = *this;
        s.alignment = a;
        return s;
    }
};

/// How a button looks: a 9-sliced frame, its pressed frame, and its caption.
struct ButtonStyle {
    std::string sprite;
    std::string pressedSprite;
    TextStyle label;
};

/// The shared look of the game's screens (ART.md): the dark navy panels, gold accents, white text, the alert
/// red and gain green, the item grade colours, and the frames and buttons from the art set.
struct UiStyle {
    Color panel = Color::FromHex("151A2B");
    Color frame = Color::FromHex("232B45");
    Color gold = Color::FromHex("FFC200");
    Color text = Color::white();
    Color muted = Color::FromHex("A0A4AD");
    Color alert = Color::FromHex("FF4D4D");
    Color gain = Color::FromHex("4AF31B");
    Color gradeCommon = Color::FromHex("A0A4AD");
    Color gradeRare = Color::FromHex("3D8BFF");
    Color gradeUnique = Color::FromHex("A24DFF");
    Color gradeLegend = Color::FromHex("FFB300");
    Color gradeEpic = Color::FromHex("FF3B3B");

    TextStyle body{FontWeight::Regular, 36, Color::white()};
    TextStyle caption{FontWeight::Regular, 32, Color::FromHex("A0A4AD")};
    TextStyle title{FontWeight::Bold, 52, Color::FromHex("FFC200"), TextAnchor::MiddleCenter, 3.0f};
    TextStyle heading{FontWeight::Bold, 40, Color::white()};
    /// Numbers over the battlefield: bold, outlined.
    TextStyle number{FontWeight::Bold, 40, Color::white(), TextAnchor::MiddleCenter, 3.0f};

    std::string panelFrame = "ui/panel";
    std::string goldPanelFrame = "ui/panel_gold";
    std::string wellFrame = "ui/well";
    std::string plainFrame = "ui/frame";
    std::string barFrame = "ui/bar_frame";
    std::string barFill = "ui/bar_fill_gold";
    std::string white = "ui/white";

    ButtonStyle primary{"ui/button_gold", "ui/button_gold_pressed", {FontWeight::Bold, 40, Color::FromHex("3A2600")}};
    ButtonStyle secondary{"ui/button_blue", "ui/button_blue_pressed", {FontWeight::Bold, 40, Color::white(), TextAnchor::MiddleCenter, 2.5f}};
    ButtonStyle positive{"ui/button_green", "ui/button_green_pressed", {FontWeight::Bold, 40, Color::white(), TextAnchor::MiddleCenter, 2.5f}};
    ButtonStyle danger{"ui/button_red", "ui/button_red_pressed", {FontWeight::Bold, 40, Color::white(), TextAnchor::MiddleCenter, 2.5f}};
    ButtonStyle neutral{"ui/button_gray", "ui/button_gray_pressed", {FontWeight::Bold, 40, Color::white(), TextAnchor::MiddleCenter, 2.5f}};
    ButtonStyle tab{"ui/tab_button", "ui/tab_button_pressed", {FontWeight::Bold, 34, Color::white()}};

    static const UiStyle& Default();
};

}  // namespace engine::ui
