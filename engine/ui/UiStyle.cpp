/*
 * Builds the shared default style on the first call, then returns that object.
 */
#include "engine/ui/UiStyle.h"

namespace engine::ui {

const UiStyle& UiStyle::Default() {
    static const UiStyle style;
    return style;
}

}  // namespace engine::ui
