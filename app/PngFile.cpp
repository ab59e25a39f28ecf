/*
 * Converts between PNG files and 8-bit pixel rows held in memory, with stb doing the coding. The
 * stb implementation is compiled into this translation unit, so defining the same macros in
 * another one would duplicate its symbols at link time. Writing goes from RGBA to RGB to an
 * encoded string and then to disk; reading yields RGB whatever channels the file has.
 */
#include "app/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>

#include "app/OutputFile.h"

namespace lf {

PngImage::Pixel PngImage::At(int x, int y) const {
    // Coordinates outside the image give the nearest edge pixel. The image needs at least one
    // pixel, or the clamp range is inverted.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool PngFile::WriteRgba(const std::string& path, int width, int height,
                        const std::vector<std::uint8_t>& rgba) {
    // Alpha is dropped: blending leaves it meaningless, and viewers would show holes.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(height) * 3);
    // The source steps by four bytes and the target by three, so pixel 2 moves from offset 8 to
    // offset 6. rgba must hold width * height * 4 bytes.
    for (std::size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    // Encoded in memory, so the write to disk can be checked to the end.
    std::string png;
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
    };
    // The && keeps a failed encode from touching the file on disk.
    return stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3) != 0 &&
           WriteOutputFile(path, png);
}

bool PngFile::Read(const std::string& path, PngImage& image, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 3 makes stb convert to RGB, so the buffer is w * h * 3 bytes even when channels
    // reports 1 or 4.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!data) {
        error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return false;
    }
    image.width = w;
    image.height = h;
    image.rgb.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    stbi_image_free(data);
    return true;
}

}  // namespace lf
