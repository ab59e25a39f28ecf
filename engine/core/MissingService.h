#pragma once

#include <stdexcept>
#include <string>

namespace lf {

// Thrown by Engine::Get for a service with state the player keeps (saved
// progress, reports, dates) that whoever built the engine did not provide:
// made up in memory it would lose that state without a word.
class MissingService : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace lf
