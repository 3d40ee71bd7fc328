#include "game/scenes/LoginSceneBuilder.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/player/DoNotDestroyObjects.h"
#include "game/scenes/LoginScene.h"
#include "game/scenes/SceneCommon.h"
#include "game/services/LanguageSetting.h"

namespace {

using engine::ui::FontWeight;
using engine::ui::TextAnchor;
using engine::ui::TextStyle;
using engine::ui::UiNode;

constexpr float kScreenHeight = 1920.0f;

// The field of the first stage, its sky behind the title; the game scene draws the same meadow next. The
// build cuts this picture from it as the title shows it (its middle, at the screen's height), so that it
// is copied as it is rather than the whole landscape stretched for a third of it to show.
constexpr const char* kBackground = "backgrounds/title";

}  // namespace

std::vector<std::string> LoginSceneBuilder::FirstPictures() { return {kBackground}; }

void LoginSceneBuilder::Build(engine::Scene&) {
    LanguageSetting::Apply();  // before the first text is shown
    SceneCommon::CreateMainCamera();
    UiNode canvas = engine::ui::UiBuilder::Wrap(SceneCommon::CreateCanvas());
    const engine::ui::UiStyle& s = canvas.style();

    // Covers the portrait screen: full height, the landscape's middle shown.
    UiNode background = canvas.Child("Background").Image(kBackground).NoHits();
    if (const engine::render::Sprite* art = background.image()->sprite(); art != nullptr && art->height() > 0.0f)
        background.Size(kScreenHeight * art->width() / art->height(), kScreenHeight);
    else
        background.Stretch().Fill(s.panel);
    // Darkens the ground towards the bottom, where the message is read.
    canvas.Child("Shade").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Image("ui/gradient_bottom").NoHits()
        .rect().SetSizeDelta({0, 1000});

    TextStyle title{FontWeight::Bold, 200, s.gold, TextAnchor::MiddleCenter, 10.0f, engine::Color::FromHex("3A2A10"),
                    {0, -12}, {0, 0, 0, 0.45f}};
    canvas.Child("Title").Top(300).Size(1040, 260).Text("Brannoch", title).text()->SetWrap(false);

    // Stays empty unless start-up has to stop; then it says why, over the dark ground.
    TextStyle message = s.body.With(44).With(engine::Color::FromHex("FF8A7A"));
    message.outlineWidth = 3.0f;
    canvas.Child("Message").Bottom(170).Size(920, 320).Text("", message);

    canvas.Child("Version").Anchor({1, 0}).Pos(-36, 24).Size(400, 56)
        .Text("v" BRANNOCH_VERSION, s.caption.Aligned(TextAnchor::LowerRight));

    // Lives on into the game scene: its routine waits there for the network client's replay.
    engine::GameObject* login = engine::GameObject::Create("LoginScene");
    login->AddComponent<DoNotDestroyObjects>();
    login->AddComponent<LoginScene>();
}
