/*
 * Writes text files by relative path into a folder that lasts as long as the object, making parent
 * folders as needed, and gives loaders its root path.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace lf::test {

// A throwaway content folder for loader tests.
class TempContent {
public:
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = _folder.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string Root() const { return _folder.Path().string(); }

private:
    TempFolder _folder;
};

}  // namespace lf::test
