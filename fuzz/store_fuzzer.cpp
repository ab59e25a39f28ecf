// A progress file of fuzzed bytes, opened as the game opens its store, then
// read and written once.
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "fuzz/FuzzContent.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = lf::fuzz::FuzzContent::MakeScratchFolder();
    return folder;
}

// Removes the folder when the process ends.
struct FolderCleanup {
    ~FolderCleanup() {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    }
} cleanup;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = Folder() / "progress.db";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        lf::Log log;
        log.SetEcho(false);
        auto store = lf::KeyValueStore::OpenFile(path.string(), log);
        (void)store->GetInt("Balance", 0);
        (void)store->GetString("RegDaySave", "");
        store->SetInt("SessionID", 1);
    }
    // A broken file is moved aside beside it: start the next input clean.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    return 0;
}
