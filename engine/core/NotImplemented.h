#pragma once

#include <stdexcept>
#include <string>

namespace lf {

// Thrown by operations a class declares but does not support; nothing calls them.
class NotImplemented : public std::logic_error {
public:
    explicit NotImplemented(const std::string& what)
        : std::logic_error(what + " is not implemented") {}
};

}  // namespace lf
