/*
 * Puts a typed interface over the one backend it owns. Reads fetch the stored value and check its
 * kind here, while writes, deletes and the end-of-frame retry go straight to the backend. A
 * missing backend is replaced by one in memory, so callers need no separate path when a file
 * cannot be opened.
 */
#include "engine/storage/KeyValueStore.h"

#include <cstdlib>

#include "engine/storage/MemoryStoreBackend.h"
#include "engine/storage/SqliteStoreBackend.h"

namespace lf {

KeyValueStore::KeyValueStore() : _backend(std::make_unique<MemoryStoreBackend>()) {}

// Replacing null here lets the other methods use the backend without checking it.
KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<MemoryStoreBackend>()) {}

KeyValueStore::~KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    return std::make_unique<KeyValueStore>();
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenFile(const std::string& path, Log& log) {
    // A null backend (already logged) gives the memory store.
    return std::make_unique<KeyValueStore>(SqliteStoreBackend::Open(path, log));
}

// A missing key and a text value both give the default, and nothing is converted: after
// SetString("level", "3"), GetInt("level", 1) returns 1.
int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const auto value = _backend->Read(key);
    if (value) {
        if (const int* number = std::get_if<int>(&*value)) return *number;
    }
    return defaultValue;
}

void KeyValueStore::SetInt(std::string_view key, int value) { _backend->WriteInt(key, value); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto value = _backend->Read(key);
    if (value) {
        // The value is a local copy, so moving its text out leaves the store unchanged.
        if (std::string* text = std::get_if<std::string>(&*value)) return std::move(*text);
    }
    return std::string(defaultValue);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    _backend->WriteText(key, value);
}

bool KeyValueStore::HasKey(std::string_view key) const { return _backend->Contains(key); }

void KeyValueStore::DeleteKey(std::string_view key) { _backend->Erase(key); }

void KeyValueStore::DeleteAll() { _backend->EraseAll(); }

bool KeyValueStore::IsPersistent() const { return _backend->IsPersistent(); }

void KeyValueStore::OnFrameEnd() { _backend->Retry(); }

std::string DefaultProgressPath() {
    // The XDG rules ignore a relative data folder.
    const char* data = std::getenv("XDG_DATA_HOME");
    // A value such as "data" fails the leading '/' test, and HOME decides instead.
    if (data != nullptr && data[0] == '/') return std::string(data) + "/limbforge/progress.db";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/limbforge/progress.db";
    }
    // With neither variable usable the path is relative, so the file's place depends on the
    // working directory.
    return "limbforge/progress.db";
}

}  // namespace lf
