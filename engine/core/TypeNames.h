#pragma once

#include <string>
#include <string_view>
#include <typeindex>

namespace lf {

// Names of registered component types, for messages. Filled by the type
// registry; code metadata, not game state.
class TypeNames {
public:
    static void Set(std::type_index type, std::string name);
    static std::string_view Of(std::type_index type);
};

}  // namespace lf
