/*
 * Converts colours to and from hex text and prints them. Parsing takes the text two digits at a
 * time; a bad digit travels up as a negative value until FromHex turns it into nullopt. Writing
 * runs the other way, from clamped channels to digit pairs.
 */
#include "engine/math/Color.h"

#include <ostream>

namespace lf {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two hex digits as a 0..1 channel, or a negative value if they are not hex.
float HexChannel(std::string_view two) {
    int hi = HexDigit(two[0]);
    int lo = HexDigit(two[1]);
    if (hi < 0 || lo < 0) return -1.0f;
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    // The length is tested first, so an empty view never reaches hex[0].
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    // Seven characters give i = 0..2, so alpha keeps its preset 1; nine give i = 0..3 and
    // overwrite it.
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        float v = HexChannel(hex.substr(1 + i * 2, 2));
        if (v < 0.0f) return std::nullopt;
        channels[i] = v;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out = "#";
    for (float c : {r, g, b, a}) {
        // 0.5 becomes 127.5, rounds to the even 128 and prints as 80. The clamp keeps v in 0..255,
        // so both digit lookups stay inside DIGITS.
        int v = Mathf::RoundToInt(Mathf::Clamp01(c) * 255.0f);
        out += DIGITS[v / 16];
        out += DIGITS[v % 16];
    }
    return out;
}

std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace lf
