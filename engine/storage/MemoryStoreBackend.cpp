/*
 * Keeps values in a map that lives as long as the object. Both typed writes meet in Write, which
 * replaces whatever the key held, so a key has one value of one kind.
 */
#include "engine/storage/MemoryStoreBackend.h"

namespace lf {

std::optional<StoredValue> MemoryStoreBackend::Read(std::string_view key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    // Hands back a copy, which later writes do not alter.
    return found->second;
}

bool MemoryStoreBackend::Contains(std::string_view key) const { return _values.contains(key); }

void MemoryStoreBackend::WriteInt(std::string_view key, int value) { Write(key, value); }

void MemoryStoreBackend::WriteText(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void MemoryStoreBackend::Write(std::string_view key, StoredValue value) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        found->second = std::move(value);
    } else {
        // Only a new key needs its own string, as the caller's view may not outlive the call.
        _values.emplace(std::string(key), std::move(value));
    }
}

void MemoryStoreBackend::Erase(std::string_view key) {
    const auto found = _values.find(key);
    // Erasing a missing key does nothing.
    if (found != _values.end()) _values.erase(found);
}

void MemoryStoreBackend::EraseAll() { _values.clear(); }

}  // namespace lf
