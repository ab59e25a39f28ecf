/*
 * Turns the argument list into an AppOptions in one pass from left to right, then checks the
 * combinations that depend on more than one option. The first problem ends parsing with a one-line
 * reason and no options, so a caller never gets a half-filled set. A repeated option overwrites
 * its earlier value.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace lf {
namespace {

// Accepts a number only if it uses up the whole text: "12" passes, while "12x", " 12", "+12" and
// an empty string fail. A value too large for int fails through ec.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The length test has to come first, because the unsigned subtraction would wrap around for a
    // text shorter than the suffix.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    AppOptions o;
    auto fail = [](std::string why) { return Result{std::nullopt, std::move(why)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. The argument is taken whatever it looks like, even with leading dashes. It
        // returns false when the option is the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // ParseInt may already have stored a number that is below min. That does no harm to the
        // result, since each caller answers false with fail, which drops the options.
        auto intValue = [&](int& out, int min) {
            std::string text;
            return value(text) && ParseInt(text, out) && out >= min;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--save") {
            if (!value(o.savePath) || o.savePath.empty()) return fail("--save needs a file path");
        } else if (a == "--content") {
            if (!value(o.contentRoot) || o.contentRoot.empty())
                return fail("--content needs a folder");
        } else if (a == "--scene") {
            if (!intValue(o.scene, 0)) return fail("--scene needs a build index (0 or more)");
        } else if (a == "--frames") {
            if (!intValue(o.frames, 1)) return fail("--frames needs a count of 1 or more");
        } else if (a == "--draw-from") {
            if (!intValue(o.drawFrom, 1)) return fail("--draw-from needs a frame of 1 or more");
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath) || !EndsWith(o.screenshotPath, ".png"))
                return fail("--screenshot needs a file name ending in .png");
        } else if (a == "--script") {
            if (!value(o.scriptPath) || o.scriptPath.empty()) return fail("--script needs a file");
        } else if (a == "--layout") {
            if (!value(o.layoutPath) || o.layoutPath.empty())
                return fail("--layout needs a file name");
        } else if (a == "--dump") {
            if (!value(o.dumpPath) || !EndsWith(o.dumpPath, ".json"))
                return fail("--dump needs a file name ending in .json");
        } else if (a == "--size") {
            std::string text;
            // For "540x960" x is 3, which gives "540" and "960". A missing value is folded into
            // npos, and npos is tested before the substr calls use x. Only the first x splits the
            // text, so "540x960x2" fails when "960x2" is parsed.
            const auto x = value(text) ? text.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseInt(text.substr(0, x), o.width) ||
                !ParseInt(text.substr(x + 1), o.height) || o.width < 64 || o.height < 64 ||
                o.width > 8192 || o.height > 8192)
                return fail("--size needs WIDTHxHEIGHT, each 64 to 8192");
        } else {
            return fail("unknown argument: " + a);
        }
    }
    // These checks wait until the loop is done so that the order of the arguments does not matter.
    // Accepted frame counts start at 1, so a negative value means that --frames was not given.
    if (o.headless && o.frames < 0) return fail("--headless needs --frames N");
    if (!o.screenshotPath.empty() && o.frames < 0) return fail("--screenshot needs --frames N");
    // Equal numbers are allowed: --draw-from 100 with --frames 100 draws just the last frame.
    // Without --frames the value is -1, so this check fails as well.
    if (o.drawFrom > 0 && o.frames < o.drawFrom)
        return fail("--draw-from needs --frames N at least as many");
    if (o.headless && !o.screenshotPath.empty())
        return fail("--screenshot draws frames, so it cannot go with --headless");
    return Result{o, {}};
}

// The text ends with a newline, so callers print it as it is.
std::string CommandLine::Usage() {
    return "usage: limbforge [options]\n"
           "  --save PATH          progress file (default: $XDG_DATA_HOME/limbforge/progress.db)\n"
           "  --scene N            open build index N instead of the boot scene\n"
           "  --headless           no window; frames of a fixed 1/60 s (needs --frames)\n"
           "  --frames N           run N fixed 1/60 s frames with a fixed seed, then quit\n"
           "  --draw-from N        tick the frames before frame N without drawing them\n"
           "  --screenshot F.png   draw offscreen and write the last frame (needs --frames)\n"
           "  --script FILE        scripted input: 'FRAME click X Y', 'FRAME click WIDGET',\n"
           "                       'FRAME key NAME', 'FRAME drag X0 Y0 X1 Y1 FRAMES'\n"
           "  --layout FILE.json   write widget and renderer screen rectangles at the end\n"
           "  --dump FILE.json     write the active objects (path, pose, components) at exit\n"
           "  --stats              print CPU time per frame of engine tick plus draw submission\n"
           "  --size WxH           window size in pixels (default 540x960)\n"
           "  --content DIR        content folder (default: ./content)\n"
           "  --help               this text\n";
}

}  // namespace lf
