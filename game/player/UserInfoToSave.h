#pragma once

#include "game/framework/core/DataContainerBase.h"

#include <string>

/// A small record saved beside the player: whether the player is new.
class UserInfoToSave : public TrellFramework::DataContainerBase {
public:
    UserInfoToSave() : UserInfoToSave("UserInfoToSave") {}

    bool is_new = false;

    std::string ToJsonText() const override { return is_new ? "{\"is_new\":true}" : "{\"is_new\":false}"; }

protected:
    explicit UserInfoToSave(std::string typeName) : DataContainerBase(false, "cacheUserInfo.dat", std::move(typeName)) {}
};
