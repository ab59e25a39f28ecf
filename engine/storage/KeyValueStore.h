#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EngineService.h"
#include "engine/core/Log.h"
#include "engine/storage/StoreBackend.h"

namespace lf {

// The persistent key-value store for saved progress. A key holds one value with
// its kind: reading a key as the other kind gives the default, writing the other
// kind replaces it. As an engine service it retries, once a frame, writes its file
// could not take when they were made.
class KeyValueStore final : public EngineService {
public:
    static constexpr ServiceStage STAGE = ServiceStage::ProgressRetry;
    // Saved progress: whoever builds the engine provides it; Engine::Get never makes one.
    static constexpr bool MUST_BE_PROVIDED = true;

    // A store in memory, gone at the end of the run.
    KeyValueStore();
    explicit KeyValueStore(std::unique_ptr<StoreBackend> backend);
    ~KeyValueStore() override;
    // A moved-from store may only be assigned to or destroyed.
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;

    static std::unique_ptr<KeyValueStore> InMemory();
    // The store in an SQLite file, its folders created as needed. A regular file that
    // is not a readable store is moved aside and the store starts empty; if the path
    // cannot be used (a folder, a device, no permission, ":memory:") the store lives
    // in memory and the path is left alone. Either way one log line says so.
    static std::unique_ptr<KeyValueStore> OpenFile(const std::string& path, Log& log);

    int GetInt(std::string_view key, int defaultValue) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // False when the values will not outlive this run.
    bool IsPersistent() const;

    void OnFrameEnd() override;

private:
    std::unique_ptr<StoreBackend> _backend;
};

// $XDG_DATA_HOME/limbforge/progress.db, else $HOME/.local/share/limbforge/progress.db.
std::string DefaultProgressPath();

}  // namespace lf
