#pragma once

#include "game/player/UserInfoToSave.h"

/// The record the login result carries.
class UserInfoContainer final : public UserInfoToSave {
public:
    UserInfoContainer() : UserInfoToSave("UserInfoContainer") {}
    /// Takes nothing from its argument, as the protocol's record does.
    explicit UserInfoContainer(const UserInfoToSave&) : UserInfoContainer() {}
};
