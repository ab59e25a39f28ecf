// limbforge_app_check: the checks the app's CTest runs make on what the game left
// behind (a progress file, a screenshot and its layout file). One line per problem;
// exit 0 when all is well, 1 when not.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/PngFile.h"
#include "app/tests/check/LayoutFile.h"
#include "app/tests/check/PixelCheck.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// Returns 2, so a wrong command line can be told from a failed check, which returns 1.
int Usage() {
    std::fputs(
        "usage: limbforge_app_check seed SAVE KEY=INT...\n"
        "       limbforge_app_check progress SAVE KEY EXPECTED\n"
        "       limbforge_app_check widgets SHOT.png LAYOUT.json NAME...\n"
        "       limbforge_app_check absent LAYOUT.json NAME...\n"
        "       limbforge_app_check present LAYOUT.json NAME...\n"
        "       limbforge_app_check renderers SHOT.png LAYOUT.json OBJECT_PATH...\n"
        "       limbforge_app_check shadow SHOT.png LAYOUT.json CASTER_PATH FLOOR_PATH\n"
        "       limbforge_app_check fog SHOT.png LAYOUT.json NEAR_PATH FAR_PATH\n"
        "       limbforge_app_check captions SHOT.png LAYOUT.json TEXT...\n"
        "       limbforge_app_check icons SHOT.png LAYOUT.json IMAGE...\n"
        "       limbforge_app_check text LAYOUT.json TEXT EXPECTED\n"
        "       limbforge_app_check log LAYOUT.json TEXT\n"
        "       limbforge_app_check dump DUMP.json OBJECT_PATH COMPONENT MIN_Z\n",
        stderr);
    return 2;
}

// Hands back the exit code, so a branch of main can print its problem and leave in one return
// statement.
int Fail(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
}

// Reads the picture and its layout as a pair. Their sizes must agree because the layout's rects
// are used directly as pixel positions; with another size each sample would land in the wrong
// place.
bool LoadShot(const std::string& png, const std::string& layoutPath, lf::PngImage& image,
              std::optional<lf::check::LayoutFile>& layout, std::string& error) {
    if (!lf::PngFile::Read(png, image, error)) return false;
    layout = lf::check::LayoutFile::Load(layoutPath, error);
    if (!layout) return false;
    if (layout->width != image.width || layout->height != image.height) {
        error = png + " is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " but the layout says " + std::to_string(layout->width) + "x" +
                std::to_string(layout->height);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the program name, so a[0] is the command and a[1] its first argument.
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.empty()) return Usage();
    const std::string& cmd = a[0];
    lf::Log log;
    log.SetEcho(false);

    // Each branch tests the argument count along with the command word, so a known command with
    // the wrong count falls through to Usage at the end.
    if (cmd == "seed" && a.size() >= 2) {
        auto store = lf::KeyValueStore::OpenFile(a[1], log);
        for (std::size_t i = 2; i < a.size(); ++i) {
            // Splits at the first equals sign: "gold=250" sets gold to 250. A malformed pair ends
            // the run, though the pairs before it have already been set.
            const auto eq = a[i].find('=');
            if (eq == std::string::npos) return Fail("seed: expected KEY=INT, got " + a[i]);
            store->SetInt(a[i].substr(0, eq), std::stoi(a[i].substr(eq + 1)));
        }
        // Asked after the writes, so a store that cannot keep its values fails the seeding step
        // itself and not a later check.
        return store->IsPersistent() ? 0 : Fail("seed: " + a[1] + " is not a usable store");
    }
    if (cmd == "progress" && a.size() == 4) {
        auto store = lf::KeyValueStore::OpenFile(a[1], log);
        // A missing key reads as -12345, which fails against any other expected number and shows
        // up in the message.
        const int value = store->GetInt(a[2], -12345);
        if (value != std::stoi(a[3]))
            return Fail(a[1] + ": " + a[2] + " is " + std::to_string(value) + ", expected " + a[3]);
        return 0;
    }
    // These four commands share one shape: a picture, its layout, then one or more names. All
    // names are checked and each failure gets its own line, so one run shows the full list.
    if ((cmd == "widgets" || cmd == "renderers" || cmd == "captions" || cmd == "icons") &&
        a.size() >= 4) {
        lf::PngImage image;
        std::optional<lf::check::LayoutFile> layout;
        std::string error;
        if (!LoadShot(a[1], a[2], image, layout, error)) return Fail(error);
        // PixelCheck keeps references to both arguments, so image and layout have to outlive it.
        const lf::check::PixelCheck check(image, *layout);
        int failures = 0;
        for (std::size_t i = 3; i < a.size(); ++i) {
            std::string why;
            if (cmd == "widgets") {
                why = check.Widget(a[i]);
            } else if (cmd == "captions") {
                why = check.Caption(a[i]);
            } else if (cmd == "icons") {
                why = check.Icons(a[i]);
            } else {
                // A part missing from the picture fails like one drawn wrong.
                bool none = false;
                why = check.RenderersUnder(a[i], none);
            }
            if (!why.empty()) {
                std::fprintf(stderr, "%s\n", why.c_str());
                ++failures;
            }
        }
        // Folds the number of failures into 0 or 1, which keeps 2 free for usage errors.
        return failures ? 1 : 0;
    }
    // Both commands compare two object paths in a single picture, so the count is exact. The order
    // matters: caster before floor, near before far.
    if ((cmd == "shadow" || cmd == "fog") && a.size() == 5) {
        lf::PngImage image;
        std::optional<lf::check::LayoutFile> layout;
        std::string error;
        if (!LoadShot(a[1], a[2], image, layout, error)) return Fail(error);
        const lf::check::PixelCheck check(image, *layout);
        const std::string why =
            cmd == "shadow" ? check.ShadowUnder(a[3], a[4]) : check.FogBetween(a[3], a[4]);
        return why.empty() ? 0 : Fail(why);
    }
    // Looks only at the layout, not at pixels, so present means listed there and not necessarily
    // visible. Find also matches the end of a path, so absent with "Buy" fails on any widget whose
    // path ends in "/Buy".
    if ((cmd == "absent" || cmd == "present") && a.size() >= 3) {
        std::string error;
        const auto layout = lf::check::LayoutFile::Load(a[1], error);
        if (!layout) return Fail(error);
        for (std::size_t i = 2; i < a.size(); ++i) {
            const auto* w = layout->Find(a[i]);
            if (cmd == "absent" && w) return Fail(a[i] + ": drawn, as " + w->path);
            if (cmd == "present" && !w) return Fail(a[i] + ": not drawn");
        }
        return 0;
    }
    // The whole string must be equal, in the first widget drawn under that name.
    if (cmd == "text" && a.size() == 4) {
        std::string error;
        const auto layout = lf::check::LayoutFile::Load(a[1], error);
        if (!layout) return Fail(error);
        const auto* w = layout->Find(a[2]);
        if (!w) return Fail(a[2] + ": not drawn");
        if (w->text != a[3])
            return Fail(a[2] + ": shows \"" + w->text + "\", expected \"" + a[3] + "\"");
        return 0;
    }
    // Parses the JSON directly, since LayoutFile does not keep the log array. A line passes if it
    // contains the text anywhere. A file that cannot be opened yields empty text, which makes
    // parse throw and ends in the Fail below.
    if (cmd == "log" && a.size() == 3) {
        std::string error;
        std::ifstream file(a[1]);
        std::stringstream text;
        text << file.rdbuf();
        try {
            const auto j = nlohmann::json::parse(text.str());
            for (const auto& line : j.at("log"))
                if (line.get<std::string>().find(a[2]) != std::string::npos) return 0;
        } catch (const std::exception& e) {
            return Fail(a[1] + ": " + e.what());
        }
        return Fail(a[1] + ": the window's log shows no line with \"" + a[2] + "\"");
    }
    if (cmd == "dump" && a.size() == 5) {
        std::ifstream file(a[1]);
        std::stringstream text;
        text << file.rdbuf();
        try {
            const auto j = nlohmann::json::parse(text.str());
            for (const auto& o : j.at("objects")) {
                // The first object with exactly this path decides the result; unlike widget names,
                // a partial path does not match.
                if (o.at("path").get<std::string>() != a[2]) continue;
                const auto& types = o.at("components");
                if (std::find(types.begin(), types.end(), a[3]) == types.end())
                    return Fail(a[2] + ": has no component " + a[3]);
                // Position is an array in x, y, z order, so index 2 is z.
                const float z = o.at("position").at(2).get<float>();
                // The limit itself passes. The conversion of MIN_Z sits inside the try, so a value
                // that is not a number is reported as a failure too.
                if (z < std::stof(a[4]))
                    return Fail(a[2] + ": at z = " + std::to_string(z) + ", expected " + a[4] +
                                " or more");
                return 0;
            }
        } catch (const std::exception& e) {
            return Fail(a[1] + ": " + e.what());
        }
        return Fail(a[1] + ": no active object " + a[2]);
    }
    // Reached by unknown commands and by known ones with the wrong number of arguments.
    return Usage();
}
