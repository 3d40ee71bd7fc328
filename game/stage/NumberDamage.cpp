/*
 * Splits a damage value into decimal digits and shows each on its own image.
 */
#include "game/stage/NumberDamage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

void NumberDamage::SetData(int value) {
    damage = value;
    if (value < 1) return;
    std::size_t k = 0;
    do {
        if (k >= _images.size()) break;  // the template holds enough images for any damage it is given
        if (engine::ui::Image* image = _images[k].get()) {
            const std::size_t digit = static_cast<std::size_t>(value % 10);
            if (digit < _sprites.size()) image->SetSprite(_sprites[digit]);
            // Only images that receive a digit are switched on; the others keep their state, so
            // they have to start inactive.
            image->gameObject().SetActive(true);
        }
        value /= 10;
        ++k;
    } while (value > 0);
    if (digitSpacing <= 0) return;
    // Image 0 goes furthest right: three digits 40 apart stand at x = 40, 0 and -40.
    const float centre = static_cast<float>(k - 1) * 0.5f;
    for (std::size_t i = 0; i < k; ++i)
        if (engine::ui::Image* image = _images[i].get())
            image->transform().SetLocalPosition({(centre - static_cast<float>(i)) * digitSpacing, 0.0f, 0.0f});
}
