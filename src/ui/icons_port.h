// The icons port: the platform's icon functions, as the button page's picture converter
// needs them. Every icon comes back as a gfx::Bitmap of its own size whose alpha byte is its
// transparency: 0 where the icon's mask leaves the background showing, 255 where it covers
// it, and the icon's own alpha for icons drawn with an alpha channel.
#pragma once

#include <optional>
#include <string>

#include "gfx/bitmap.h"

namespace ui {

// How many colours an icon is loaded in, where its file offers a choice: the 16-colour
// (VGA) image, or the one with the most colours the screen shows.
enum class IconColors { Sixteen, Full };

class Icons {
public:
    virtual ~Icons() = default;
    // The number of icons in a program, a library, an icon library or an icon file
    // (ExtractIconEx with index -1); 0 when it holds none or is no such file.
    [[nodiscard]] virtual int iconCount(const std::string& path) = 0;
    // The small (16 x 16) icon at `index` of such a file (ExtractIconEx, one small icon and
    // no large one); nothing when there is none at that index.
    [[nodiscard]] virtual std::optional<gfx::Bitmap> smallIcon(const std::string& path, int index) = 0;
    // A 16 x 16 icon loaded from an icon, cursor or animated-cursor file (LoadImage from the
    // file; an animated cursor gives its first frame); nothing when the file holds no such
    // picture.
    [[nodiscard]] virtual std::optional<gfx::Bitmap> loadIcon(const std::string& path, IconColors colors) = 0;
};

}  // namespace ui
