#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace lf::fuzz {

// A private copy of the shipped content folder, made once per process, so a
// fuzzed file sits where the game would read it and can place the real
// templates and assets. Removed when the process ends.
class FuzzContent {
public:
    static FuzzContent& Get();
    // A new empty folder in memory-backed /dev/shm where there is one: opening
    // files on a real disk would cost more than the rest of a run.
    static std::filesystem::path MakeScratchFolder();
    ~FuzzContent();
    FuzzContent(const FuzzContent&) = delete;
    FuzzContent& operator=(const FuzzContent&) = delete;

    std::string Root() const { return _root.string(); }
    // Puts the input as `relative` (e.g. "scenes/fuzz.json") in the copy.
    void Write(const std::string& relative, const std::uint8_t* data, std::size_t size) const;

private:
    FuzzContent();
    std::filesystem::path _root;
};

}  // namespace lf::fuzz
