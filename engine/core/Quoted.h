#pragma once

#include <string>
#include <string_view>

namespace lf {

// `"text"`, for messages. Built by appending: GCC 12 warns falsely on
// "\"" + std::string(...) at -O3.
inline std::string Quoted(std::string_view s) {
    std::string quoted;
    quoted.reserve(s.size() + 2);
    quoted += '"';
    quoted += s;
    quoted += '"';
    return quoted;
}

}  // namespace lf
