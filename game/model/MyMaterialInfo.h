/*
 * Pairs a material type with an amount as a plain comparable value, and passes both by name to a
 * visitor that can read or, on a non-const object, change them.
 */
#pragma once

#include "game/model/Enum_MaterialType.h"

/// A stock of one material (also a recipe's material requirement).
struct MyMaterialInfo {
    Enum_MaterialType type = Enum_MaterialType::A;
    int amount = 0;

    MyMaterialInfo() = default;
    MyMaterialInfo(Enum_MaterialType type, int amount) : type(type), amount(amount) {}

    bool operator==(const MyMaterialInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("type", self.type);
        visit("amount", self.amount);
    }
};
