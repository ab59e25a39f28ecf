#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace lf::test {

// A throwaway content folder for loader tests.
class TempContent {
public:
    TempContent() {
        static int counter = 0;
        _root = std::filesystem::temp_directory_path() /
                ("limbforge-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(_root);
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        const auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string Root() const { return _root.string(); }

private:
    std::filesystem::path _root;
};

}  // namespace lf::test
