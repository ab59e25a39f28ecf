// Paths the progress store cannot use: each is one line, a store in memory, and the
// path left exactly as it was.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/storage/KeyValueStore.h"
#include "support/TempFolder.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

// Looks for the mark in the names of files the store has moved aside. Finding one here would mean
// that a path which is merely unusable was treated as a damaged store.
bool HasBrokenCopy(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".broken-") != std::string::npos) return true;
    return false;
}

// What stands at the path, and how to tell it is still there untouched afterwards.
struct Obstacle {
    const char* name;
    std::function<void(const fs::path&)> make;
    // The type as fs::status reports it, which follows links: a link to /dev/null counts as a
    // character device.
    fs::file_type type;
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }

// Binding creates the socket file, and closing the descriptor does not remove it, so a socket
// nobody listens on stays at the path.
void MakeSocket(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array, so a path that is too long has to stop the test here
    // instead of being cut. The zeroed struct and the size minus one keep the terminating zero.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

class KeyValueStoreUnusablePath : public testing::TestWithParam<Obstacle> {
protected:
    void SetUp() override { _log.SetEcho(false); }

    TempFolder _folder;
    Log _log;
};

TEST_P(KeyValueStoreUnusablePath, RunsInMemoryAndLeavesThePathAlone) {
    const fs::path path = _folder.File("progress.db");
    GetParam().make(path);

    auto store = KeyValueStore::OpenFile(path.string(), _log);

    EXPECT_FALSE(store->IsPersistent());
    // An assertion that ends the test, since front() on an empty list is undefined.
    ASSERT_EQ(_log.Lines().size(), 1u);
    // "cannot" puts the line in the window as a problem.
    EXPECT_NE(_log.Lines().front().find("cannot use " + path.string()), std::string::npos)
        << _log.Lines().front();
    EXPECT_EQ(fs::status(path).type(), GetParam().type) << "still there, still what it was";
    EXPECT_FALSE(HasBrokenCopy(_folder.Path()));
    // SQLite keeps its write-ahead log under this name beside the database, so the attempt must
    // not leave one behind.
    EXPECT_FALSE(fs::exists(path.string() + "-wal"));
    store->SetInt("Balance", 7);
    EXPECT_EQ(store->GetInt("Balance", 0), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, KeyValueStoreUnusablePath,
    testing::Values(Obstacle{"Folder", [](const fs::path& p) { fs::create_directory(p); },
                             fs::file_type::directory},
                    Obstacle{"Fifo",
                             [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                             fs::file_type::fifo},
                    Obstacle{"Socket", MakeSocket, fs::file_type::socket},
                    // Through a link, so nothing but the link could ever be renamed.
                    Obstacle{"LinkToTheNullDevice",
                             [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
                             fs::file_type::character}),
    [](const testing::TestParamInfo<Obstacle>& info) { return std::string(info.param.name); });

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Root passes every permission check; without these two capabilities it does not.
void DropPermissionOverrides() {
    // Version 3 of this interface splits the capabilities over two 32-bit blocks, and pid 0 means
    // the calling thread. Both capabilities cleared below have numbers under 32, so they are in
    // data[0].
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0) return;
    // Only the effective set is changed, as that is the one the kernel consults for file access.
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &header, data);
}

struct Permission {
    const char* name;
    fs::perms perms;
    // A pattern that the child's error output must match.
    const char* said;
};

void PrintTo(const Permission& permission, std::ostream* out) { *out << permission.name; }

class KeyValueStoreWithoutPermission : public testing::TestWithParam<Permission> {
protected:
    void SetUp() override { _log.SetEcho(false); }

    TempFolder _folder;
    Log _log;
};

// The child tries to open a file whose permissions were cut. It exits with 0 only if its store is
// in memory, logged one line and reads back its own 5. Its log keeps echoing, unlike the
// fixture's, because EXPECT_EXIT matches the expected words against the child's error output. The
// parent then checks that the file was neither changed nor moved.
TEST_P(KeyValueStoreWithoutPermission, IsNotBrokenButLeftWhereItIs) {
    const fs::path path = _folder.File("progress.db");
    // The temporary store closes at the end of this statement, so no connection is open when the
    // bytes are read for the later comparison.
    KeyValueStore::OpenFile(path.string(), _log)->SetInt("CurrentLevelID", 4);
    const std::string before = ReadAll(path);
    fs::permissions(path, GetParam().perms);

    // In a child, so the capabilities it gives up stay given up there only.
    EXPECT_EXIT(
        {
            DropPermissionOverrides();
            Log log;
            auto store = KeyValueStore::OpenFile(path.string(), log);
            store->SetInt("CurrentLevelID", 5);
            const bool ok = !store->IsPersistent() && log.Lines().size() == 1 &&
                            store->GetInt("CurrentLevelID", 0) == 5;
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), GetParam().said);

    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, GetParam().perms);
    EXPECT_FALSE(HasBrokenCopy(_folder.Path()));
    // Access has to come back before the next line, or the NoAccess file could not be read for the
    // comparison.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(ReadAll(path) == before) << "the file is kept byte for byte";
    // The 4 written at the start, not the child's 5.
    EXPECT_EQ(KeyValueStore::OpenFile(path.string(), _log)->GetInt("CurrentLevelID", 1), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeyValueStoreWithoutPermission,
    testing::Values(Permission{"NoAccess", fs::perms::none, "Permission denied"},
                    Permission{"ReadOnly", fs::perms::owner_read | fs::perms::group_read,
                               "read-only"}),
    [](const testing::TestParamInfo<Permission>& info) { return std::string(info.param.name); });

TEST(KeyValueStoreMemoryName, KeepsProgressInMemoryAndSaysSo) {
    TempFolder folder;
    const fs::path before = fs::current_path();
    // Both names below are relative, so the working folder is moved to the temporary one to catch
    // whatever files they create.
    fs::current_path(folder.Path());
    Log log;
    log.SetEcho(false);
    auto store = KeyValueStore::OpenFile(":memory:", log);
    // A name SQLite would read as a URI with options is only a file name to us.
    auto uri = KeyValueStore::OpenFile("file:progress.db?mode=memory", log);
    uri->SetInt("Balance", 3);
    // Put back before the checks, so a failed assertion cannot leave later tests in a folder that
    // is about to go.
    fs::current_path(before);

    EXPECT_FALSE(store->IsPersistent());
    // Two stores were opened but only ":memory:" is reported; the other name opens quietly as an
    // ordinary file.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines().front().find("\":memory:\" keeps data in memory"), std::string::npos)
        << log.Lines().front();
    EXPECT_NE(log.Lines().front().find("cannot be saved"), std::string::npos);
    EXPECT_TRUE(uri->IsPersistent());
    // The whole text, question mark and option included, is the file's name.
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "file:progress.db?mode=memory"));
    EXPECT_FALSE(fs::exists(folder.Path() / ":memory:"));
}

}  // namespace
}  // namespace lf
