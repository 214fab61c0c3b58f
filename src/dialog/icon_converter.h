// The button page's picture converter: it turns the picture source named in the page's
// picture field into the two pictures a button keeps, a 32 x 32 composition and its 16 x 16
// reduction, whose top-left pixel the panel takes as the transparent colour.
//
// The composition is made off screen, layer over layer, bottom to top: the key colour over
// the whole area; for the SKIN style the theme's idle button picture stretched to 48 x 36 at
// -8,-2 (so the area shows its middle); the source picture (an icon stretched to 32 x 32 with
// its own transparency, or a bitmap drawn unscaled with its top-left colour transparent); and
// the marked corners, 2 x 2 squares of the key colour. The reduction keeps the top-left pixel
// of every 2 x 2 block, the way the platform's stretch halves a bitmap, without mixing colours.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "gfx/bitmap.h"
#include "ports/ports.h"
#include "ui/geometry.h"
#include "ui/icons_port.h"

namespace dialog {

inline constexpr int kConvertedSize = 32;
inline constexpr int kReducedSize = 16;
inline constexpr gfx::Pixel kKeyLime = gfx::rgb(0, 255, 0);
inline constexpr gfx::Pixel kKeyFuchsia = gfx::rgb(255, 0, 255);

enum class ColorStyle { Vga, High, Skin };

struct ConverterOptions {
    bool fuchsia = false;  // the key colour: lime unless fuchsia is chosen
    ColorStyle style = ColorStyle::Vga;
    // The corner markers: top-left, top-right, bottom-left, bottom-right.
    std::array<bool, 4> corners{};
    [[nodiscard]] gfx::Pixel keyColor() const { return fuchsia ? kKeyFuchsia : kKeyLime; }
};

// What a conversion starts from.
struct PictureSource {
    std::string text;           // the picture field as typed
    int index = 0;              // the icon index inside a program or library file
    std::string programFolder;  // with its trailing separator; stands for "%qimpa%"
};

struct ConvertedPicture {
    gfx::Bitmap full;     // 32 x 32
    gfx::Bitmap reduced;  // 16 x 16
};

// The kind of loading a source asks for, as the converter chose it.
enum class SourceKind { Module, Bitmap, IconFile, NoPicture };

// The picture field's text with a leading "%qimpa%" (any letter case) replaced by the
// program folder; the separator after the token is dropped.
[[nodiscard]] std::string resolvePictureSource(const std::string& text, const std::string& programFolder);

// The extension of the name part of `path` (after the last "\", "/" or ":"), from its last
// dot on, in lower case; empty when the name has no dot.
[[nodiscard]] std::string lowerExtension(const std::string& path);

// Whether the extension names a program or library file that holds icons.
[[nodiscard]] bool isModuleExtension(const std::string& extension);

// Keeps pixel (2x, 2y) of `full` for every pixel (x, y) of the half-size result.
[[nodiscard]] gfx::Bitmap reduceByHalf(const gfx::Bitmap& full);

// Draws `icon` stretched over `to` (nearest pixel), blending each pixel by its alpha.
void drawIcon(gfx::Bitmap& dst, const ui::Rect& to, const gfx::Bitmap& icon);

class IconConverter {
public:
    // `noIcon` is the picture shown for a missing source.
    IconConverter(ui::FileSystem& files, ui::Icons& icons, gfx::Bitmap noIcon)
        : files_(files), icons_(icons), noIcon_(std::move(noIcon)) {}

    // `skinButton` is the theme's idle button picture, used by the SKIN style.
    [[nodiscard]] ConvertedPicture convert(const PictureSource& source, const ConverterOptions& options,
                                           const gfx::Bitmap& skinButton);

    // The kind the last conversion loaded, for the page and its tests.
    [[nodiscard]] SourceKind lastKind() const { return lastKind_; }

private:
    void drawSource(gfx::Bitmap& area, const std::string& path, const std::string& extension, bool exists,
                    const PictureSource& source, const ConverterOptions& options);
    void drawBitmapSource(gfx::Bitmap& area, const std::string& path, bool exists);

    ui::FileSystem& files_;
    ui::Icons& icons_;
    gfx::Bitmap noIcon_;
    SourceKind lastKind_ = SourceKind::NoPicture;
};

}  // namespace dialog
