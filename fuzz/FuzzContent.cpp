/*
 * Builds a scratch copy of the content folder on first use and lets callers overwrite files in it.
 * The copy is shared by the whole process, so a written file stays until it is overwritten or the
 * process exits normally.
 */
#include "fuzz/FuzzContent.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace lf::fuzz {

FuzzContent& FuzzContent::Get() {
    static FuzzContent content;
    return content;
}

std::filesystem::path FuzzContent::MakeScratchFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // mkdtemp replaces the X's in place, so the returned string is the real folder name.
    std::string pattern = (base / "limbforge-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("limbforge fuzz: cannot make a scratch folder");
        std::abort();
    }
    return pattern;
}

FuzzContent::FuzzContent() {
    _root = MakeScratchFolder() / "content";
    std::filesystem::copy(LIMBFORGE_SOURCE_CONTENT, _root,
                          std::filesystem::copy_options::recursive);
}

FuzzContent::~FuzzContent() {
    std::error_code ec;
    // The root is the "content" child, so its parent is removed to take the whole scratch folder.
    // The error_code form keeps a filesystem failure from throwing out of the destructor.
    std::filesystem::remove_all(_root.parent_path(), ec);
}

void FuzzContent::Write(const std::string& relative, const std::uint8_t* data,
                        std::size_t size) const {
    const auto path = _root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace lf::fuzz
