#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lf {

// A stored value remembers its kind: an integer or a text.
using StoredValue = std::variant<int, std::string>;

// Where a KeyValueStore keeps its keys.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    virtual std::optional<StoredValue> Read(std::string_view key) const = 0;
    virtual bool Contains(std::string_view key) const = 0;
    // Each write replaces whatever the key held, of either kind.
    virtual void WriteInt(std::string_view key, int value) = 0;
    virtual void WriteText(std::string_view key, std::string_view value) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
    // False for a store that is gone when the game ends.
    virtual bool IsPersistent() const = 0;
    // Once a frame: another go at changes the file could not take yet.
    virtual void Retry() {}
};

}  // namespace lf
