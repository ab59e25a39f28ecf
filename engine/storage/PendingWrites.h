#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/StoreBackend.h"

namespace lf {

// Changes the file has not taken yet, in the order they were made. Only the newest
// change of a key is kept, and erasing everything drops what came before it.
class PendingWrites {
public:
    struct Change {
        std::string key;
        // Empty for an erased key.
        std::optional<StoredValue> value;
    };

    void Set(std::string_view key, StoredValue value);
    void Erase(std::string_view key);
    void EraseAll();
    void Clear();

    bool Empty() const { return !_erasesAll && _changes.empty(); }
    // True when the file's keys are all to go before the changes apply.
    bool ErasesAll() const { return _erasesAll; }
    const std::vector<Change>& Changes() const { return _changes; }
    // The pending change of key, or nullptr when the file still has the say.
    const Change* Find(std::string_view key) const;

private:
    void Add(std::string_view key, std::optional<StoredValue> value);

    std::vector<Change> _changes;
    bool _erasesAll = false;
};

}  // namespace lf
