#pragma once

#include <optional>
#include <string>

namespace lf {

// What came back from one request.
struct HttpResponse {
    // 0 when no answer came: no connection, a timeout, a dropped connection.
    int status = 0;
    // A Retry-After header, in seconds from now.
    std::optional<int> retryAfterSeconds;
    // Why no answer came; empty when one did.
    std::string error;
};

}  // namespace lf
