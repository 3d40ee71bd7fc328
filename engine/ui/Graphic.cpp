/*
 * Looks up a graphic's rectangle and its nearest canvas from the game object on each call, storing
 * neither.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine::ui
