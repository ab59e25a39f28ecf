/*
 * Pins down what the command line parser gives back: a set of options, or no options and one line
 * of error text. Arguments go in as plain strings without the program name, just as main passes
 * them. The tests cover the defaults, a long mixed command line, the exact wording of refusals and
 * the usage text.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace lf {
namespace {

TEST(AppCommandLine, DefaultsOpenThePortraitWindowAtTheBootScene) {
    const auto r = CommandLine::Parse({});
    ASSERT_TRUE(r.options);
    // Both -1 defaults lie outside what can be typed (a scene is 0 or more, a frame count 1 or
    // more), so an option left out can be told from one given.
    EXPECT_EQ(r.options->scene, -1);
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->frames, -1);
    EXPECT_EQ(r.options->width, 540);
    EXPECT_EQ(r.options->height, 960);
}

TEST(AppCommandLine, ReadsEveryOption) {
    // --screenshot is accepted because --frames comes with it; --headless stays out, since the two
    // together are refused.
    const auto r = CommandLine::Parse({"--save", "/tmp/p.db", "--scene", "2", "--frames", "120",
                                       "--screenshot", "out.png", "--stats", "--script", "s.txt",
                                       "--layout", "l.json", "--size", "300x400", "--dump",
                                       "d.json"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->savePath, "/tmp/p.db");
    EXPECT_EQ(r.options->scene, 2);
    EXPECT_EQ(r.options->frames, 120);
    EXPECT_EQ(r.options->screenshotPath, "out.png");
    EXPECT_TRUE(r.options->stats);
    EXPECT_EQ(r.options->scriptPath, "s.txt");
    EXPECT_EQ(r.options->layoutPath, "l.json");
    EXPECT_EQ(r.options->dumpPath, "d.json");
    EXPECT_EQ(r.options->width, 300);
    EXPECT_EQ(r.options->height, 400);
}

TEST(AppCommandLine, BadArgumentsGiveOneLine) {
    // Messages are compared whole, so a change of wording in the parser must be repeated here.
    // Some rows have well-formed values that clash with each other: with 20 frames, drawing from
    // frame 30 would never begin.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown argument: --bogus"},
        {{"--scene"}, "--scene needs a build index (0 or more)"},
        {{"--scene", "-1"}, "--scene needs a build index (0 or more)"},
        {{"--scene", "two"}, "--scene needs a build index (0 or more)"},
        {{"--frames", "0"}, "--frames needs a count of 1 or more"},
        {{"--frames", "12x"}, "--frames needs a count of 1 or more"},
        {{"--draw-from", "0"}, "--draw-from needs a frame of 1 or more"},
        {{"--frames", "20", "--draw-from", "30"}, "--draw-from needs --frames N at least as many"},
        {{"--save"}, "--save needs a file path"},
        {{"--screenshot", "a.jpg", "--frames", "2"},
         "--screenshot needs a file name ending in .png"},
        {{"--headless"}, "--headless needs --frames N"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
        {{"--headless", "--frames", "2", "--screenshot", "a.png"},
         "--screenshot draws frames, so it cannot go with --headless"},
        {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT, each 64 to 8192"},
        {{"--size", "wide"}, "--size needs WIDTHxHEIGHT, each 64 to 8192"},
        {{"--dump"}, "--dump needs a file name ending in .json"},
        {{"--dump", "objects.txt"}, "--dump needs a file name ending in .json"},
    };
    for (const auto& [args, error] : cases) {
        const auto r = CommandLine::Parse(args);
        // front() labels a failure, so a row needs at least one argument.
        EXPECT_FALSE(r.options) << args.front();
        EXPECT_EQ(r.error, error) << args.front();
        // main adds its own prefix and line end around the error, so the text itself must hold no
        // line break.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(AppCommandLine, HelpNamesEveryOption) {
    const std::string usage = CommandLine::Usage();
    // This list is kept by hand: a new option is checked only once it is added.
    for (const char* option : {"--save", "--scene", "--headless", "--frames", "--screenshot",
                               "--script", "--layout", "--dump", "--stats", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace lf
