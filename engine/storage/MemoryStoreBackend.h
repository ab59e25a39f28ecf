/*
 * Keeps values in an ordered map inside the object, so they last as long as it does and
 * IsPersistent answers false.
 */
#pragma once

#include <functional>
#include <map>

#include "engine/storage/StoreBackend.h"

namespace lf {

// Keys kept for this run only.
class MemoryStoreBackend final : public StoreBackend {
public:
    std::optional<StoredValue> Read(std::string_view key) const override;
    bool Contains(std::string_view key) const override;
    void WriteInt(std::string_view key, int value) override;
    void WriteText(std::string_view key, std::string_view value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    bool IsPersistent() const override { return false; }

private:
    void Write(std::string_view key, StoredValue value);

    // The transparent comparator lets a string_view be looked up without first building a string.
    std::map<std::string, StoredValue, std::less<>> _values;
};

}  // namespace lf
