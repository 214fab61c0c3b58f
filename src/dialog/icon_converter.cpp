// The picture converter (see icon_converter.h). Nothing here shows a message: a source that
// is missing gives the no-picture image, one that loads to nothing the bare background.
#include "dialog/icon_converter.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "gfx/bmp.h"
#include "themes/theme_apply.h"

namespace dialog {

namespace {

constexpr const char* kFolderToken = "%qimpa%";
constexpr std::size_t kFolderTokenLength = 7;
constexpr int kCornerSize = 2;
// The theme's button picture lies at -8,-2 of the area, stretched to 48 x 36.
constexpr ui::Rect kSkinPlace{-8, -2, 48, 36};

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

int blendChannel(int over, int under, int alpha) { return (over * alpha + under * (255 - alpha) + 127) / 255; }

}  // namespace

std::string resolvePictureSource(const std::string& text, const std::string& programFolder) {
    if (text.size() < kFolderTokenLength || lowerAscii(text.substr(0, kFolderTokenLength)) != kFolderToken) return text;
    // The character after the token is its separator; the rest follows the folder.
    const std::size_t rest = kFolderTokenLength + 1;
    return programFolder + (text.size() > rest ? text.substr(rest) : std::string());
}

std::string lowerExtension(const std::string& path) {
    const std::size_t nameStart = path.find_last_of("\\/:");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (nameStart != std::string::npos && dot < nameStart)) return {};
    return lowerAscii(path.substr(dot));
}

bool isModuleExtension(const std::string& extension) {
    return extension == ".exe" || extension == ".dll" || extension == ".icl";
}

gfx::Bitmap reduceByHalf(const gfx::Bitmap& full) {
    gfx::Bitmap half(full.width() / 2, full.height() / 2);
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) half.setPixel(x, y, full.pixel(2 * x, 2 * y));
    return half;
}

void drawIcon(gfx::Bitmap& dst, const ui::Rect& to, const gfx::Bitmap& icon) {
    if (icon.empty() || to.empty()) return;
    for (int dy = std::max(0, to.top); dy < std::min(dst.height(), to.top + to.height); ++dy) {
        const int sy = (dy - to.top) * icon.height() / to.height;
        for (int dx = std::max(0, to.left); dx < std::min(dst.width(), to.left + to.width); ++dx) {
            const gfx::Pixel over = icon.pixel((dx - to.left) * icon.width() / to.width, sy);
            const int a = gfx::alpha(over);
            if (a == 0) continue;
            const gfx::Pixel under = dst.pixel(dx, dy);
            dst.setPixel(dx, dy,
                         gfx::rgb(blendChannel(gfx::red(over), gfx::red(under), a),
                                  blendChannel(gfx::green(over), gfx::green(under), a),
                                  blendChannel(gfx::blue(over), gfx::blue(under), a)));
        }
    }
}

ConvertedPicture IconConverter::convert(const PictureSource& source, const ConverterOptions& options,
                                        const gfx::Bitmap& skinButton) {
    const gfx::Pixel key = options.keyColor();
    gfx::Bitmap area(kConvertedSize, kConvertedSize, key);

    const std::string path = resolvePictureSource(source.text, source.programFolder);
    std::string extension = lowerExtension(source.text);
    // Only a file is a source: a folder is as good as a missing file.
    const bool exists = files_.isFile(path);
    if (!exists) extension = ".bmp";

    if (options.style == ColorStyle::Skin) gfx::stretchDraw(area, kSkinPlace, skinButton);
    drawSource(area, path, extension, exists, source, options);

    const std::array<ui::Point, 4> cornerPlaces = {{{0, 0},
                                                    {kConvertedSize - kCornerSize, 0},
                                                    {0, kConvertedSize - kCornerSize},
                                                    {kConvertedSize - kCornerSize, kConvertedSize - kCornerSize}}};
    for (std::size_t i = 0; i < cornerPlaces.size(); ++i)
        if (options.corners[i])
            gfx::fillRect(area, {cornerPlaces[i].x, cornerPlaces[i].y, kCornerSize, kCornerSize}, key);

    for (gfx::Pixel& p : area.pixels()) p = gfx::opaque(p);
    ConvertedPicture result;
    result.reduced = reduceByHalf(area);
    result.full = std::move(area);
    return result;
}

void IconConverter::drawSource(gfx::Bitmap& area, const std::string& path, const std::string& extension, bool exists,
                               const PictureSource& source, const ConverterOptions& options) {
    const ui::Rect whole{0, 0, kConvertedSize, kConvertedSize};
    if (isModuleExtension(extension)) {
        // The small icon is there exactly when the file holds an icon at the index that can be
        // read (the shell's test for an icon there); one look at the file gives both.
        const std::optional<gfx::Bitmap> icon = icons_.smallIcon(path, source.index);
        if (!icon) {
            drawBitmapSource(area, path, false);
            return;
        }
        lastKind_ = SourceKind::Module;
        drawIcon(area, whole, *icon);
        return;
    }
    if (extension == ".bmp") {
        drawBitmapSource(area, path, exists);
        return;
    }
    lastKind_ = SourceKind::IconFile;
    const ui::IconColors colors = options.style == ColorStyle::Vga ? ui::IconColors::Sixteen : ui::IconColors::Full;
    if (std::optional<gfx::Bitmap> icon = icons_.loadIcon(path, colors)) drawIcon(area, whole, *icon);
}

void IconConverter::drawBitmapSource(gfx::Bitmap& area, const std::string& path, bool exists) {
    std::optional<gfx::Bitmap> bitmap;
    if (exists) {
        lastKind_ = SourceKind::Bitmap;
        bitmap = themes::loadBitmapFile(files_, path, gfx::kIconFileBudget);
    } else {
        lastKind_ = SourceKind::NoPicture;
        bitmap = noIcon_;
    }
    // Drawn unscaled from its top-left corner; its top-left colour lets the layers below
    // show through, and whatever lies past the area is cut off.
    if (bitmap && !bitmap->empty()) gfx::drawMasked(area, 0, 0, *bitmap, bitmap->pixel(0, 0));
}

}  // namespace dialog
