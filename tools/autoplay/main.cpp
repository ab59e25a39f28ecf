// Plays levels headless through the game's own input, as a player would, and
// says how each went: one line per try, a progress line while it runs.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Calendar.h"
#include "engine/storage/KeyValueStore.h"
#include "tools/autoplay/Autoplay.h"
#include "tools/autoplay/Options.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = lf::Options::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "autoplay: %s\n%s", error.c_str(), lf::Options::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(lf::Options::Usage().c_str(), stdout);
        return 0;
    }
    if (!std::filesystem::is_regular_file(std::filesystem::path(options->contentRoot) /
                                          "build.json")) {
        std::fprintf(stderr, "autoplay: --content \"%s\": no build.json there\n%s",
                     options->contentRoot.c_str(), lf::Options::Usage().c_str());
        return 2;
    }

    lf::Engine engine(lf::EngineOptions{options->contentRoot, options->seed, false});
    // Analytics stay in memory: a bot's plays are no player's.
    engine.Provide(options->savePath.empty()
                       ? lf::KeyValueStore::InMemory()
                       : lf::KeyValueStore::OpenFile(options->savePath, engine.GetLog()));
    engine.Provide(lf::AnalyticsClient::InMemory(engine.GetLog()));
    engine.Provide(std::make_unique<lf::Calendar>());
    // What the store said on opening (a file it could not use, or moved aside).
    for (const std::string& line : engine.GetLog().Lines())
        std::fprintf(stderr, "autoplay: %s\n", line.c_str());

    const int authored = engine.Get<lf::SceneManager>().SceneCountInBuildSettings() - 1;
    const int last = options->last > 0 ? options->last : authored;
    if (authored < 1) {
        std::fprintf(stderr, "autoplay: the build list has no level scene\n");
        return 1;
    }

    const bool tty = isatty(fileno(stderr)) != 0;
    lf::Autoplay bot(engine);
    bool progressShown = false;
    // The progress line is rewritten in place, so only a terminal gets it.
    if (tty)
        bot.onProgress = [&](int level, double seconds, float distance, int health) {
            std::fprintf(stderr, "\rlevel %d: %.0f s, at %.0f m, health %d   ", level, seconds,
                         distance, health);
            progressShown = true;
        };
    bot.onReport = [&](const lf::LevelReport& report) {
        if (progressShown) std::fputs("\r\033[K", stderr);
        progressShown = false;
        std::printf("%s\n", report.Line().c_str());
        std::fflush(stdout);
    };
    const bool allWon = bot.Play(options->first, last, options->tries);
    return allWon ? 0 : 1;
}
