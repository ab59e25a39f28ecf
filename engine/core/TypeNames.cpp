/*
 * Maps a C++ type to a readable name through one process-wide table that is filled by Set and read
 * by Of.
 */
#include "engine/core/TypeNames.h"

#include <unordered_map>

namespace lf {

namespace {
std::unordered_map<std::type_index, std::string>& Table() {
    // Built on first call, so a Set that runs during static initialization still finds a
    // constructed table.
    static std::unordered_map<std::type_index, std::string> table;
    return table;
}
}  // namespace

void TypeNames::Set(std::type_index type, std::string name) { Table()[type] = std::move(name); }

// A type without an entry falls back to the implementation's own type.name(). The view points into
// the table, so a later Set for the same type can invalidate it.
std::string_view TypeNames::Of(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? std::string_view(type.name()) : std::string_view(it->second);
}

}  // namespace lf
