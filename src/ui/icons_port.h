// The icons port: the platform's icon functions, as the button page's picture converter
// needs them. Every icon comes back as a gfx::Bitmap of its own size whose alpha byte is its
// transparency: 0 where the icon's mask leaves the background showing, 255 where it covers
// it, and the icon's own alpha for icons drawn with an alpha channel.
#pragma once

#include <optional>
#include <string>

#include "gfx/bitmap.h"
#include "gfx/icon_read.h"
#include "gfx/module_icons.h"
#include "ui/ports.h"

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

// The icons of files read by the program's own checked readers, as the shell's extraction
// and the system's loader would give them, so that no damaged file ever reaches the system's
// icon functions and every platform gives the same pictures. The screen is taken to show
// true colour; the 16-colour form is the image the loader takes for a 4-bit screen.
class FileIcons : public Icons {
public:
    static constexpr int kScreenBits = 32;
    static constexpr int kSixteenColourBits = 4;
    static constexpr int kSmallIcon = 16;

    explicit FileIcons(FileSystem& files) : files_(files) {}

    int iconCount(const std::string& path) override {
        const auto data = files_.readFile(path);
        return data ? gfx::extractIconCount(*data) : 0;
    }
    std::optional<gfx::Bitmap> smallIcon(const std::string& path, int index) override {
        if (index < 0) return std::nullopt;
        const auto data = files_.readFile(path);
        if (!data) return std::nullopt;
        return gfx::extractSmallIcon(*data, index, kScreenBits);
    }
    std::optional<gfx::Bitmap> loadIcon(const std::string& path, IconColors colors) override {
        const auto data = files_.readFile(path);
        if (!data) return std::nullopt;
        return gfx::loadIconFile(*data, kSmallIcon, colors == IconColors::Sixteen ? kSixteenColourBits : kScreenBits);
    }

protected:
    [[nodiscard]] FileSystem& files() { return files_; }

private:
    FileSystem& files_;
};

}  // namespace ui
