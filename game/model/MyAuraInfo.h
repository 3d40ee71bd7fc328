#pragma once

/// The worn aura.
struct MyAuraInfo {
    /// An AuraInfo id.
    int id = 0;

    bool operator==(const MyAuraInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("id", self.id);
    }
};
