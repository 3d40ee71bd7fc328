#pragma once

#include <string>

/// One aura unlocked by rebirth.
struct AuraInfo {
    int id = 0;
    std::string name;
    /// The rebirth level from which it can be worn.
    int unlockLv = 0;
    /// Art id of the aura's picture.
    std::string img;
    /// Id of the effect template shown around the hero while it is worn.
    std::string fxTemplate;

    bool operator==(const AuraInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("name", self.name);
        visit("unlockLv", self.unlockLv);
        visit("img", self.img);
        visit("fxTemplate", self.fxTemplate);
    }
};
