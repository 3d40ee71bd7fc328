#pragma once

#include <string>
#include <vector>

namespace TrellFramework::Network {

/// The shape of both must-send files: {"eventList": [strings]}.
struct TestJSon final {
    std::vector<std::string> eventList;
};

}  // namespace TrellFramework::Network
