/*
 * Builds an Options in one pass over the words, starting from the struct's defaults, so an option
 * left out keeps its default and a repeated one takes its last value. The first bad word ends
 * parsing with a message in error and no result.
 */
#include "tools/autoplay/Options.h"

#include <charconv>
#include <limits>

namespace lf {
namespace {

// A whole decimal number within [low, high].
bool Number(const std::string& s, long long low, long long high, long long& out) {
    // from_chars stops at the first character that is not part of the number, so the end check
    // turns away "12x". It accepts a minus sign, which the lower bounds used here then reject.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc() && end == s.data() + s.size() && !s.empty() && out >= low &&
           out <= high;
}

constexpr long long MOST_LEVEL = 1000000;

}  // namespace

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            // Parsing goes on after help, so a bad option later in the line still fails.
            continue;
        }
        // Names are checked before values, so an unknown last word is called unknown, not short of
        // a value.
        if (a != "--levels" && a != "--save" && a != "--seed" && a != "--tries" &&
            a != "--content") {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // The next word is taken whatever it looks like: "--save --seed" makes "--seed" the path.
        const std::string& v = args[++i];
        long long n = 0, m = 0;
        if (a == "--levels") {
            // "2-5" gives 2 and 5, and "3" gives 3 for both ends. "3-" and "-3" leave one side
            // empty, which Number refuses, and "5-2" fails on order.
            const std::size_t dash = v.find('-');
            const std::string from = v.substr(0, dash);
            const std::string to = dash == std::string::npos ? from : v.substr(dash + 1);
            if (!Number(from, 1, MOST_LEVEL, n) || !Number(to, 1, MOST_LEVEL, m) || m < n) {
                error = "--levels \"" + v +
                        "\": give N or N-M with 1 <= N <= M <= " + std::to_string(MOST_LEVEL);
                return std::nullopt;
            }
            o.first = static_cast<int>(n);
            o.last = static_cast<int>(m);
        } else if (a == "--seed") {
            if (!Number(v, 0, std::numeric_limits<std::uint32_t>::max(), n)) {
                error = "--seed \"" + v + "\": give a whole number from 0 to 4294967295";
                return std::nullopt;
            }
            o.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--tries") {
            if (!Number(v, 1, 100, n)) {
                error = "--tries \"" + v + "\": give a whole number from 1 to 100";
                return std::nullopt;
            }
            o.tries = static_cast<int>(n);
        } else if (v.empty()) {
            // Only the two path options get this far with an empty value, since Number refuses
            // empty text for the others.
            error = a + " needs a non-empty value";
            return std::nullopt;
        } else if (a == "--save") {
            o.savePath = v;
        } else {
            o.contentRoot = v;
        }
    }
    return o;
}

// The defaults in this text repeat the initialisers in Options by hand, so a changed default has
// to be changed in both places.
std::string Options::Usage() {
    return "usage: autoplay [options]\n"
           "  --levels N-M     play level numbers N to M in order (default: every authored level)\n"
           "  --save PATH      progress file, kept across levels and runs (default: in memory)\n"
           "  --seed N         random seed of the game (default 1)\n"
           "  --tries N        tries per level before giving up (default 3)\n"
           "  --content DIR    content folder (default ./content)\n"
           "  --help           this text\n";
}

}  // namespace lf
