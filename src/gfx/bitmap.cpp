// The picture type and its drawing operations. Every operation clips against both pictures,
// so a caller may hand any rectangle, including ones partly or wholly off either picture.
#include "gfx/bitmap.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace gfx {

namespace {

// The overlap of [a0, a1) and [b0, b1), as 64-bit values so that no sum of int coordinates
// can overflow.
struct Span {
    std::int64_t begin;
    std::int64_t end;
    [[nodiscard]] bool empty() const { return begin >= end; }
};

// Ranges that do not meet give begin past end, which empty() also covers: [0, 3) and [5, 9) give
// begin 5, end 3.
[[nodiscard]] Span overlap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
    return {std::max(a0, b0), std::min(a1, b1)};
}

// The largest stretched picture kept with a source: 256 KB.
constexpr std::int64_t kKeptStretchPixels = 64 * 1024;

}  // namespace

// Negative sizes count as zero, and a picture with either size zero returns before any size or
// storage is set, so 5 by 0 holds no pixels at all. The limit is tested on a 64-bit product,
// before anything is allocated.
Bitmap::Bitmap(int width, int height, Pixel fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (static_cast<std::int64_t>(width) * height > kMaxPixels) throw std::length_error("Изображение слишком велико");
    if (width == 0 || height == 0) return;
    width_ = width;
    height_ = height;
    data_ = std::make_shared<Data>();
    data_->pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

// The sizes are zeroed along with the loss of data_, so the moved-from picture is a consistent
// empty one.
Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      data_(std::move(other.data_)),
      bitsPerPixel_(std::exchange(other.bitsPerPixel_, 0)),
      sourceMasks_(std::exchange(other.sourceMasks_, {})),
      palette_(std::move(other.palette_)) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    // Without this test a self-move would reach the reset of other.data_ below and drop the
    // picture's own pixels while its sizes stayed.
    if (this == &other) return *this;
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    data_ = std::move(other.data_);
    other.data_.reset();
    bitsPerPixel_ = std::exchange(other.bitsPerPixel_, 0);
    sourceMasks_ = std::exchange(other.sourceMasks_, {});
    palette_ = std::move(other.palette_);
    other.palette_.reset();
    return *this;
}

// The copy-on-write step, needed before any write to the pixels. If other pictures share the data,
// this one takes its own copy of the pixels and leaves the kept stretch with them; if it is the
// sole holder, the kept stretch is dropped, since it would show the old pixels.
void Bitmap::prepareChange() {
    if (!data_) return;
    if (data_.use_count() > 1) {
        auto own = std::make_shared<Data>();
        own->pixels = data_->pixels;
        data_ = std::move(own);
    } else if (data_->stretched) {
        data_->stretched.reset();
    }
}

void Bitmap::fill(Pixel p) {
    if (!data_) return;
    if (data_.use_count() > 1) {
        // Every pixel changes: no need to copy the old ones first.
        auto own = std::make_shared<Data>();
        own->pixels.assign(data_->pixels.size(), p);
        data_ = std::move(own);
        return;
    }
    // The data is unshared here, so this only drops the kept stretch.
    prepareChange();
    std::fill(data_->pixels.begin(), data_->pixels.end(), p);
}

std::span<const Pixel> Bitmap::pixels() const {
    if (!data_) return {};
    return data_->pixels;
}

// Counts as a change even if the caller only reads, so reading should go through a const picture.
// Take a fresh span after copying the picture: writes through an older one bypass prepareChange
// and would reach pixels that are now shared.
std::span<Pixel> Bitmap::pixels() {
    if (!data_) return {};
    prepareChange();
    return data_->pixels;
}

// Needs a picture with pixels and positive sizes; stretchDraw checks both. One size is kept at a
// time, in the data shared by all copies, so asking for another size replaces it. The returned
// span is good until then, or until the pixels change or go away.
std::span<const Pixel> Bitmap::stretched(int width, int height) const {
    if (!data_->stretched) data_->stretched = std::make_unique<Stretched>();
    Stretched& d = *data_->stretched;
    if (d.width != width || d.height != height || d.pixels.empty()) {
        d.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        std::vector<std::size_t> column(static_cast<std::size_t>(width));
        // Rounds down, so the last column stays inside the source: from width 100 to 40, column 39
        // reads 39 * 100 / 40 = 97.
        for (int i = 0; i < width; ++i)
            column[static_cast<std::size_t>(i)] = static_cast<std::size_t>(std::int64_t{i} * width_ / width);
        auto into = d.pixels.begin();
        for (int j = 0; j < height; ++j) {
            // This is the const row; the writable one would go through prepareChange and discard
            // the stretch being filled.
            const auto from = row(static_cast<int>(std::int64_t{j} * height_ / height));
            for (const std::size_t c : column) *into++ = from[c];
        }
        d.width = width;
        d.height = height;
    }
    return d.pixels;
}

std::span<const Pixel> Bitmap::row(int y) const {
    if (y < 0 || y >= height_) return {};
    return pixels().subspan(indexOf(0, y), static_cast<std::size_t>(width_));
}

// Each call goes through prepareChange: on shared data the first row fetched copies the whole
// picture, and later ones find it already unshared.
std::span<Pixel> Bitmap::row(int y) {
    if (y < 0 || y >= height_) return {};
    return pixels().subspan(indexOf(0, y), static_cast<std::size_t>(width_));
}

// The result covers only the part of the area that lies on the picture, so it may be smaller than
// asked: on a 10 by 10 picture, left -2, top 3, width 5, height 20 gives columns 0 to 2 and rows 3
// to 9, a 3 by 7 picture. An area off the picture gives an empty one.
Bitmap Bitmap::copy(const base::Rect& area) const {
    const Span xs = overlap(area.left, std::int64_t{area.left} + std::max(area.width, 0), 0, width_);
    const Span ys = overlap(area.top, std::int64_t{area.top} + std::max(area.height, 0), 0, height_);
    if (xs.empty() || ys.empty()) return {};
    // The whole picture is returned as a copy of the object, with no pixel loop.
    if (xs.begin == 0 && ys.begin == 0 && xs.end == width_ && ys.end == height_) return *this;
    Bitmap out(static_cast<int>(xs.end - xs.begin), static_cast<int>(ys.end - ys.begin));
    for (auto y = ys.begin; y < ys.end; ++y) {
        const auto from =
            row(static_cast<int>(y)).subspan(static_cast<std::size_t>(xs.begin), static_cast<std::size_t>(out.width()));
        std::copy(from.begin(), from.end(), out.row(static_cast<int>(y - ys.begin)).begin());
    }
    // The new picture was built from sizes alone, so the source format has to be carried over by
    // hand.
    out.bitsPerPixel_ = bitsPerPixel_;
    out.sourceMasks_ = sourceMasks_;
    out.palette_ = palette_;
    return out;
}

const std::vector<Pixel>& Bitmap::palette() const {
    static const std::vector<Pixel> none;
    return palette_ ? *palette_ : none;
}

// Only records the format; pixels and sourceMasks_ stay as they are. An empty palette is stored as
// none, and palette() returns an empty list for it.
void Bitmap::setSourceFormat(int bitsPerPixel, std::vector<Pixel> palette) {
    bitsPerPixel_ = bitsPerPixel;
    if (palette.empty()) {
        palette_.reset();
    } else {
        palette_ = std::make_shared<const std::vector<Pixel>>(std::move(palette));
    }
}

bool Bitmap::samePixels(const Bitmap& other) const {
    if (width_ != other.width_ || height_ != other.height_) return false;
    // Copies that still share their data are equal without a pixel being read; so are two empty
    // pictures, which both hold none.
    if (data_ == other.data_) return true;
    const auto a = pixels();
    const auto b = other.pixels();
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Stricter than samePixels: pictures that look alike differ here if their recorded depth, masks or
// palette differ.
bool operator==(const Bitmap& a, const Bitmap& b) {
    return a.samePixels(b) && a.bitsPerPixel_ == b.bitsPerPixel_ && a.sourceMasks_ == b.sourceMasks_ &&
           a.palette() == b.palette();
}

void draw(Bitmap& dst, int x, int y, const Bitmap& src) {
    const Span xs = overlap(x, std::int64_t{x} + src.width(), 0, dst.width());
    const Span ys = overlap(y, std::int64_t{y} + src.height(), 0, dst.height());
    // Leaving before the first dst.row matters: that call would copy shared pixels or drop the
    // kept stretch for a draw that changes nothing.
    if (xs.empty() || ys.empty()) return;
    for (auto dy = ys.begin; dy < ys.end; ++dy) {
        const auto from = src.row(static_cast<int>(dy - y));
        auto to = dst.row(static_cast<int>(dy));
        // Subtracting x turns destination columns into source ones: a 10-wide source at x = -4 has
        // xs = [0, 6), so source columns 4 to 9 land in 0 to 5.
        std::copy(from.begin() + (xs.begin - x), from.begin() + (xs.end - x), to.begin() + xs.begin);
    }
}

// Takes the nearest source pixel, with no blending. Positions are measured from the whole of `to`,
// not from its visible part, so a picture painted piece by piece with shifted rectangles matches
// one painted at once.
void stretchDraw(Bitmap& dst, const base::Rect& to, const Bitmap& src) {
    if (to.empty() || src.empty()) return;
    const Span xs = overlap(to.left, std::int64_t{to.left} + to.width, 0, dst.width());
    const Span ys = overlap(to.top, std::int64_t{to.top} + to.height, 0, dst.height());
    if (xs.empty() || ys.empty()) return;
    // A reduction into a small rectangle (a large theme bitmap over a button) is made once and
    // kept with the source's pixels, so repaints copy it instead of sampling the large
    // picture again; every copy of the source shares it.
    const std::int64_t area = std::int64_t{to.width} * to.height;
    // A picture drawn onto itself is excluded because writing its rows would discard the kept
    // stretch while it is being read. Enlargements and equal sizes are sampled directly: 640 by
    // 480 into 100 by 25 is kept, 20 by 20 into 100 by 25 is not.
    if (&dst != &src && area <= kKeptStretchPixels && area < std::int64_t{src.width()} * src.height()) {
        const std::span<const Pixel> kept = src.stretched(to.width, to.height);
        for (auto dy = ys.begin; dy < ys.end; ++dy) {
            const auto from = kept.subspan(static_cast<std::size_t>((dy - to.top) * to.width + (xs.begin - to.left)),
                                           static_cast<std::size_t>(xs.end - xs.begin));
            std::copy(from.begin(), from.end(), dst.row(static_cast<int>(dy)).begin() + xs.begin);
        }
        return;
    }
    // Source column of every destination column, computed once for all rows.
    std::vector<int> column(static_cast<std::size_t>(xs.end - xs.begin));
    // With `to` starting at -10, 40 wide, and a source 100 wide, destination column 0 reads source
    // column 10 * 100 / 40 = 25.
    for (auto dx = xs.begin; dx < xs.end; ++dx)
        column[static_cast<std::size_t>(dx - xs.begin)] = static_cast<int>((dx - to.left) * src.width() / to.width);
    for (auto dy = ys.begin; dy < ys.end; ++dy) {
        const auto from = src.row(static_cast<int>((dy - to.top) * src.height() / to.height));
        auto into = dst.row(static_cast<int>(dy)).subspan(static_cast<std::size_t>(xs.begin));
        for (std::size_t i = 0; i < column.size(); ++i) into[i] = from[static_cast<std::size_t>(column[i])];
    }
}

// Clips as draw does, but goes pixel by pixel: where sameRgb matches the source pixel with
// maskColor, the destination keeps what it had.
void drawMasked(Bitmap& dst, int x, int y, const Bitmap& src, Pixel maskColor) {
    const Span xs = overlap(x, std::int64_t{x} + src.width(), 0, dst.width());
    const Span ys = overlap(y, std::int64_t{y} + src.height(), 0, dst.height());
    if (xs.empty() || ys.empty()) return;
    for (auto dy = ys.begin; dy < ys.end; ++dy) {
        const auto from = src.row(static_cast<int>(dy - y));
        auto into = dst.row(static_cast<int>(dy));
        for (auto dx = xs.begin; dx < xs.end; ++dx) {
            const Pixel p = from[static_cast<std::size_t>(dx - x)];
            if (!sameRgb(p, maskColor)) into[static_cast<std::size_t>(dx)] = p;
        }
    }
}

void fillRect(Bitmap& dst, const base::Rect& area, Pixel color) {
    if (area.empty()) return;
    const Span xs = overlap(area.left, std::int64_t{area.left} + area.width, 0, dst.width());
    const Span ys = overlap(area.top, std::int64_t{area.top} + area.height, 0, dst.height());
    if (xs.empty() || ys.empty()) return;
    for (auto dy = ys.begin; dy < ys.end; ++dy) {
        auto into = dst.row(static_cast<int>(dy));
        std::fill(into.begin() + xs.begin, into.begin() + xs.end, color);
    }
}

// Each source pixel becomes a scale by scale block from the top-left corner; what lies beyond is
// cut off or left untouched. A source 5 wide at scale 3 fills columns 0 to 14 of a destination 20
// wide, column 14 reading source column 4, and columns 15 to 19 keep their pixels.
void enlargeInto(const Bitmap& src, int scale, Bitmap& dst) {
    if (scale < 1 || dst.empty()) return;
    const int width = std::min(dst.width(), src.width() * scale);
    const int height = std::min(dst.height(), src.height() * scale);
    for (int y = 0; y < height; ++y) {
        const std::span<const Pixel> from = src.row(y / scale);
        const std::span<Pixel> to = dst.row(y);
        for (int x = 0; x < width; ++x) to[static_cast<std::size_t>(x)] = from[static_cast<std::size_t>(x / scale)];
    }
}

}  // namespace gfx
