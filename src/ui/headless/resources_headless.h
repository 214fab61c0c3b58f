// The built-in bitmaps on the headless backend: the same files the Windows build links as
// resources, embedded into the library at build time, found by name without regard to case.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "ports/ports.h"

namespace ui::headless {

// The table the build generates from resources/*.bmp, ended by an entry without a name.
struct EmbeddedBitmap {
    const char* name;
    const std::uint8_t* data;
    std::size_t size;
};
extern const EmbeddedBitmap kEmbeddedBitmaps[];
extern const EmbeddedBitmap kEmbeddedCursors[];  // resources/*.cur

class HeadlessResources final : public Resources {
public:
    HeadlessResources();
    std::optional<Bytes> bitmap(const std::string& name) override;
    bool hasCursor(const std::string& name) override;
    // The cursor file linked in under that name, or nothing.
    [[nodiscard]] std::optional<Bytes> cursor(const std::string& name) const;

    // Replaces or adds a bitmap, or takes one away, for a test.
    void set(const std::string& name, Bytes data);
    void remove(const std::string& name);
    void removeCursor(const std::string& name);

private:
    std::map<std::string, Bytes> bitmaps_;  // by upper-case name
    std::map<std::string, Bytes> cursors_;
};

}  // namespace ui::headless
