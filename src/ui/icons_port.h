// The icons port: the platform's icon functions, as the button page's picture converter
// needs them. Every icon comes back as a gfx::Bitmap of its own size whose alpha byte is its
// transparency: 0 where the icon's mask leaves the background showing, 255 where it covers
// it, and the icon's own alpha for icons drawn with an alpha channel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/icon_read.h"
#include "gfx/module_icons.h"
#include "ports/ports.h"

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

// A file of the file system read in parts, as the icon readers ask for them. Its size and its
// first bytes (where the headers lie) are taken when it is opened; a read that finds the file
// changed fails.
class FileBytes final : public gfx::ByteSource {
public:
    static constexpr std::size_t kHead = 64 * 1024;

    FileBytes(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {
        if (auto head = files_.readRange(path_, 0, kHead)) {
            size_ = head->fileSize;
            head_ = std::move(head->bytes);
        } else {
            readable_ = false;
        }
    }
    [[nodiscard]] bool readable() const { return readable_; }
    [[nodiscard]] std::uint64_t size() const override { return size_; }
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(std::uint64_t offset, std::size_t length) override {
        if (offset <= head_.size() && length <= head_.size() - offset) {
            const auto from = head_.begin() + static_cast<std::ptrdiff_t>(offset);
            return std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(length));
        }
        auto range = files_.readRange(path_, offset, length);
        if (!range || range->fileSize != size_ || range->bytes.size() != length) return std::nullopt;
        return std::move(range->bytes);
    }

private:
    FileSystem& files_;
    std::string path_;
    std::uint64_t size_ = 0;
    Bytes head_;
    bool readable_ = true;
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

    // A program or library is read only where its tables and the icon's images lie.
    int iconCount(const std::string& path) override {
        FileBytes file(files_, path);
        return file.readable() ? gfx::extractIconCount(file) : 0;
    }
    std::optional<gfx::Bitmap> smallIcon(const std::string& path, int index) override {
        if (index < 0) return std::nullopt;
        FileBytes file(files_, path);
        if (!file.readable()) return std::nullopt;
        return gfx::extractSmallIcon(file, index, kScreenBits);
    }
    // An icon, cursor or animated-cursor file is read as far as its loader may look.
    std::optional<gfx::Bitmap> loadIcon(const std::string& path, IconColors colors) override {
        const auto data = files_.readPrefix(path, static_cast<std::size_t>(gfx::iconFileBytes()));
        if (!data) return std::nullopt;
        return gfx::loadIconFile(*data, kSmallIcon, colors == IconColors::Sixteen ? kSixteenColourBits : kScreenBits);
    }

protected:
    [[nodiscard]] FileSystem& files() { return files_; }

private:
    FileSystem& files_;
};

}  // namespace ui
