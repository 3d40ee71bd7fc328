#pragma once

#include "game/model/Enum_StageBgType.h"

#include <string>

/// The background picture of one normal-stage background kind.
struct NormalStageBgInfo {
    Enum_StageBgType stageBgType = Enum_StageBgType::A;
    /// Art id of the picture.
    std::string sprite;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("stageBgType", self.stageBgType);
        visit("sprite", self.sprite);
    }
};
