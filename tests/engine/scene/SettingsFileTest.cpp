/*
 * The tests write JSON text to a file in a temporary folder, read it back through
 * SettingsFile::Read with the fixture's log, and check both the values and what was logged. A
 * missing file or key must give nullopt without a line, while a setting that is present but
 * unusable gives nullopt and a line that does not quote it.
 */
#include "engine/scene/SettingsFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"

namespace lf {
namespace {

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override { _log.SetEcho(false); }

    SettingsFile Write(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Read opens the same path.
        std::ofstream(_path, std::ios::binary) << text;
        return SettingsFile::Read(_path, _log, "settings");
    }

    TempFolder _folder;
    // Must stay below _folder: members are initialised in declaration order and this one calls it.
    std::string _path = _folder.File("config.json");
    Log _log;
};

TEST_F(SettingsFileTest, TextsAreReadAndAMissingFileIsEmptyQuietly) {
    EXPECT_EQ(SettingsFile::Read(_path, _log, "settings").Text("a"), std::nullopt);
    const auto settings = Write(R"({"a": "one", "b": "", "n": 3})");
    EXPECT_EQ(settings.Text("a"), "one");
    EXPECT_EQ(settings.Text("b"), "");
    EXPECT_EQ(settings.Text("c"), std::nullopt);
    EXPECT_TRUE(_log.Lines().empty()) << "a setting nobody asks for is nobody's business";
}

TEST_F(SettingsFileTest, AnUnusableSettingIsNamedButNeverShown) {
    const std::string secret(SettingsFile::MAX_TEXT_BYTES + 1, 'k');
    const auto settings = Write(R"({"long": ")" + secret + R"(", "n": 12345})");
    EXPECT_EQ(settings.Text("long"), std::nullopt);
    EXPECT_EQ(settings.Text("n"), std::nullopt);
    ASSERT_EQ(_log.Lines().size(), 2u);
    EXPECT_NE(_log.Lines()[0].find("\"long\" in " + _path), std::string::npos) << _log.Lines()[0];
    for (const auto& line : _log.Lines()) {
        EXPECT_EQ(line.find("kkkk"), std::string::npos);
        EXPECT_EQ(line.find("12345"), std::string::npos);
    }
}

TEST_F(SettingsFileTest, ATooBigFileIsNotRead) {
    // The padding alone is MAX_FILE_BYTES long, so the JSON around it pushes the file over the
    // limit. "a" comes first and is well formed, so nullopt shows that no leading part is used.
    const auto settings =
        Write(R"({"a": "one", "pad": ")" + std::string(SettingsFile::MAX_FILE_BYTES, ' ') + "\"}");
    EXPECT_EQ(settings.Text("a"), std::nullopt);
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_NE(_log.Lines()[0].find("cannot be read as settings"), std::string::npos);
}

}  // namespace
}  // namespace lf
