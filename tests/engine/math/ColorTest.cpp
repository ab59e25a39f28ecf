/*
 * Checks Color's conversion to and from hex text, and its blending and multiplication. Hex input
 * takes six or eight digits after a '#', in either case, with alpha last; output has eight
 * upper-case digits.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

namespace lf {
namespace {

TEST(MathColorTest, FromHexParsesBothLengths) {
    EXPECT_EQ(Color::FromHex("#FF0000"), Color::Red());
    EXPECT_EQ(Color::FromHex("#00ff00"), Color::Green());
    EXPECT_EQ(Color::FromHex("#FFFFFF"), Color::White());
    EXPECT_EQ(Color::FromHex("#00000000"), Color::Clear());
    std::optional<Color> c = Color::FromHex("#3366CC80");
    ASSERT_TRUE(c.has_value());
    // Each pair of digits is one channel out of 255, so 33 hex is 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(c->r, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(c->g, 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(c->b, 0xCC / 255.0f);
    EXPECT_FLOAT_EQ(c->a, 0x80 / 255.0f);
}

TEST(MathColorTest, FromHexRejectsBadInput) {
    // Covers wrong lengths, a missing or doubled '#', and spaces, signs or letters that a lenient
    // number parser might accept.
    const char* bad[] = {"",           "#",        "FF0000",  "#FF000",   "#FF00000", "#GG0000",
                         "#FF0000FFF", "# FF0000", "#FF 000", "FF0000FF", "#-F0000",  "##FF0000"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Color::FromHex(text).has_value());
    }
}

TEST(MathColorTest, ToHexRoundTrips) {
    EXPECT_EQ(Color::Red().ToHex(), "#FF0000FF");
    // 0.2 * 255 = 51 is 33 hex, and 0.5 * 255 = 127.5 rounds up to 128, which is 80 hex.
    EXPECT_EQ((Color{2, -1, 0.2f, 0.5f}).ToHex(), "#FF003380");  // out-of-range channels clamp
    EXPECT_EQ(Color::FromHex("#3366CC80")->ToHex(), "#3366CC80");
}

TEST(MathColorTest, LerpAndArithmetic) {
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), -1), Color::Black());
    // Scaling by a number scales alpha along with the colour.
    EXPECT_EQ(Color::Red() * 0.5f, (Color{0.5f, 0, 0, 0.5f}));
    EXPECT_EQ(0.5f * Color::Red(), (Color{0.5f, 0, 0, 0.5f}));
    EXPECT_EQ((Color{0.5f, 1, 1, 1}) * (Color{1, 0.5f, 0, 1}), (Color{0.5f, 0.5f, 0, 1}));
    EXPECT_EQ(Color{}, Color::White());  // default-constructed is opaque white
}

}  // namespace
}  // namespace lf
