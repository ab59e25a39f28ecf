/*
 * Holds changes as a list with one entry per key at most, plus a flag saying that older contents
 * are gone. Set and Erase both go through Add, which drops the key's earlier entry; Clear also
 * lowers the flag.
 */
#include "engine/storage/PendingWrites.h"

#include <algorithm>

namespace lf {

void PendingWrites::Set(std::string_view key, StoredValue value) { Add(key, std::move(value)); }

void PendingWrites::Erase(std::string_view key) { Add(key, std::nullopt); }

void PendingWrites::EraseAll() {
    _changes.clear();
    _erasesAll = true;
}

void PendingWrites::Clear() {
    _changes.clear();
    _erasesAll = false;
}

// The pointer leads into the vector, so it is good only until the next change or Clear.
const PendingWrites::Change* PendingWrites::Find(std::string_view key) const {
    const auto found = std::find_if(_changes.begin(), _changes.end(),
                                    [key](const Change& change) { return change.key == key; });
    return found != _changes.end() ? &*found : nullptr;
}

void PendingWrites::Add(std::string_view key, std::optional<StoredValue> value) {
    // The newest change goes last, so the file takes the keys in the order of their last change.
    const auto found = std::find_if(_changes.begin(), _changes.end(),
                                    [key](const Change& change) { return change.key == key; });
    if (found != _changes.end()) _changes.erase(found);
    _changes.push_back({std::string(key), std::move(value)});
}

}  // namespace lf
