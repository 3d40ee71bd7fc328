#include "game/scenes/LoginSceneBuilder.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/DoNotDestroyObjects.h"
#include "game/player/LoginScene.h"
#include "game/scenes/SceneCommon.h"

void LoginSceneBuilder::Build(engine::Scene&) {
    SceneCommon::CreateMainCamera();
    engine::GameObject* canvas = SceneCommon::CreateCanvas();

    engine::ui::Text* title = SceneCommon::CreateLabel(*canvas, "Title", "Brannoch", 150);
    title->SetFontWeight(engine::ui::FontWeight::Bold);
    title->SetColor(engine::Color::FromHex("FFC200"));
    title->SetOutline(engine::Color::FromHex("3A2A10"), 6.0f);
    engine::ui::RectTransform::Of(title->gameObject())->SetAnchoredPosition({0.0f, 220.0f});

    // Stays empty unless start-up has to stop; then it says why.
    engine::ui::Text* message = SceneCommon::CreateLabel(*canvas, "Message", "", 40, 120.0f);
    message->SetColor(engine::Color::FromHex("FF8A7A"));
    engine::ui::RectTransform::Of(message->gameObject())->SetAnchoredPosition({0.0f, -260.0f});

    // Lives on into the game scene: its routine waits there for the network client's replay.
    engine::GameObject* login = engine::GameObject::Create("LoginScene");
    login->AddComponent<DoNotDestroyObjects>();
    login->AddComponent<LoginScene>();
}
