// Helpers of the graphics tests: whole files as bytes, PNG renderings decoded with libpng
// to 8-bit RGBA, and a pixel-for-pixel comparison that names the first differing pixel.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/bitmap.h"

namespace gfxtest {

inline std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct Rendering {
    gfx::Bitmap picture;
    bool hasAlpha = false;  // whether the PNG carries alpha (an alpha channel or tRNS)
};

// Decodes any PNG to 0xAARRGGBB; 16-bit channels are rounded to 8 bits.
inline std::optional<Rendering> readPng(const std::filesystem::path& path) {
    FILE* file = std::fopen(path.string().c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::optional<Rendering> result;
    std::vector<png_byte> data;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        const int type = png_get_color_type(png, info);
        const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        if (!alpha) png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        const auto w = png_get_image_width(png, info);
        const auto h = png_get_image_height(png, info);
        const int depth = png_get_bit_depth(png, info);
        const auto rowBytes = png_get_rowbytes(png, info);
        data.resize(rowBytes * h);
        for (png_uint_32 y = 0; y < h; ++y) rows.push_back(data.data() + y * rowBytes);
        png_read_image(png, rows.data());
        Rendering r{gfx::Bitmap(static_cast<int>(w), static_cast<int>(h)), alpha};
        for (png_uint_32 y = 0; y < h; ++y) {
            for (png_uint_32 x = 0; x < w; ++x) {
                int c[4];
                for (int i = 0; i < 4; ++i) {
                    if (depth == 16) {
                        const png_bytep p = rows[y] + (x * 4 + static_cast<unsigned>(i)) * 2;
                        const unsigned v = (unsigned{p[0]} << 8) | p[1];
                        c[i] = static_cast<int>((v * 255 + 32767) / 65535);
                    } else {
                        c[i] = rows[y][x * 4 + static_cast<unsigned>(i)];
                    }
                }
                r.picture.setPixel(static_cast<int>(x), static_cast<int>(y), gfx::argb(c[3], c[0], c[1], c[2]));
            }
        }
        result = std::move(r);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return result;
}

// Empty when `actual` shows `expected`; otherwise what differs. Alpha counts only when
// `withAlpha`, and then the colour of pixels transparent in both does not; each channel may
// be `tolerance` off.
inline std::string difference(const gfx::Bitmap& actual, const gfx::Bitmap& expected, bool withAlpha,
                              int tolerance = 0) {
    std::ostringstream out;
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        out << "size " << actual.width() << "x" << actual.height() << ", expected " << expected.width() << "x"
            << expected.height();
        return out.str();
    }
    const gfx::Pixel mask = withAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const gfx::Pixel a = actual.pixel(x, y);
            const gfx::Pixel e = expected.pixel(x, y);
            // A fully transparent pixel has no colour to compare.
            if (withAlpha && gfx::alpha(a) == 0 && gfx::alpha(e) == 0) continue;
            const bool near = tolerance > 0 && std::abs(gfx::red(a) - gfx::red(e)) <= tolerance &&
                              std::abs(gfx::green(a) - gfx::green(e)) <= tolerance &&
                              std::abs(gfx::blue(a) - gfx::blue(e)) <= tolerance &&
                              (!withAlpha || std::abs(gfx::alpha(a) - gfx::alpha(e)) <= tolerance);
            if (((a ^ e) & mask) != 0 && !near) {
                out << std::hex << "pixel (" << std::dec << x << "," << y << ") is 0x" << std::hex << actual.pixel(x, y)
                    << ", expected 0x" << expected.pixel(x, y);
                return out.str();
            }
        }
    }
    return {};
}

}  // namespace gfxtest
