/*
 * Makes the objects both scenes start from: a tagged camera, a canvas, and centred text labels.
 */
#include "game/scenes/SceneCommon.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

engine::GameObject* SceneCommon::CreateMainCamera() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    // Ten units back from the z = 0 plane.
    camera->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<engine::render::Camera>();
    return camera;
}

engine::GameObject* SceneCommon::CreateCanvas() {
    // The name matters: GameSceneBuilder finds this object as "Canvas" to show its start-up error.
    engine::GameObject* canvas = engine::GameObject::Create<engine::ui::RectTransform>("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    return canvas;
}

engine::ui::Text* SceneCommon::CreateLabel(engine::GameObject& parent, std::string name, std::string text, int fontSize,
                                           float inset) {
    engine::GameObject* object = engine::GameObject::Create<engine::ui::RectTransform>(std::move(name), &parent.transform());
    // The same inset applies on all four sides: 120 on a 1080 × 1920 parent leaves 840 × 1680 for
    // the text.
    engine::ui::RectTransform::Of(*object)->Stretch(inset, inset, inset, inset);
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    return label;
}
