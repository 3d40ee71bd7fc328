/*
 * Puts a picture on the linked image, and does nothing when none is linked.
 */
#include "game/stage/FxMaterial.h"

#include "engine/ui/Image.h"

void FxMaterial::SetData(std::string_view newImg) {
    if (engine::ui::Image* image = img.get()) image->SetSprite(newImg);
}
