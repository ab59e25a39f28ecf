#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/OutputFile.h"
#include "app/PngFile.h"
#include "tests/support/TempFolder.h"

namespace lf {
namespace {

TEST(AppOutputFile, WritesTheWholeText) {
    TempFolder folder;
    ASSERT_TRUE(WriteOutputFile(folder.File("out.json"), "{\"a\": 1}\n"));
    std::ifstream in(folder.File("out.json"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "{\"a\": 1}\n");
}

// A full device takes the open and the write into the buffer; only the flush fails.
TEST(AppOutputFile, AFullDeviceOrAMissingFolderIsAFailure) {
    EXPECT_FALSE(WriteOutputFile("/dev/full", "x"));
    EXPECT_FALSE(WriteOutputFile("/nonexistent-folder/out.json", "x"));
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
    EXPECT_FALSE(PngFile::WriteRgba("/dev/full", 4, 4, pixels));
}

}  // namespace
}  // namespace lf
