#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lf {

// An 8-bit RGB image: the screenshot, and what the pixel checks read back.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom

    struct Pixel {
        int r, g, b;
    };
    Pixel At(int x, int y) const;
};

class PngFile {
public:
    // From RGBA rows; false if the file cannot be written.
    static bool WriteRgba(const std::string& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba);
    // False, with the reason, if it is missing or not a PNG.
    static bool Read(const std::string& path, PngImage& image, std::string& error);
};

}  // namespace lf
