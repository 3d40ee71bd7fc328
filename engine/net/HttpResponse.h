#pragma once

#include <string>

namespace engine::net {

/// What the server answered to a request that reached the Finished state.
struct HttpResponse final {
    bool IsSuccess = false;  ///< a 2xx status
    int StatusCode = 0;
    std::string Message;     ///< the status line's reason phrase ("Internal Server Error")
    std::string DataAsText;  ///< the body as received
};

}  // namespace engine::net
