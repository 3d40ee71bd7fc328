#pragma once

#include <string>

/// The reward a rewarded video reports when the player has watched it to the end.
struct AdReward {
    std::string Type;
    double Amount = 0.0;
};
