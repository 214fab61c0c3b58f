// The headless icons port: icon, cursor and animated-cursor files are read from the headless
// file system with the portable readers, as the platform's loader reads them; the icons of a
// program or library are the ones a test gives it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ui/icons_port.h"
#include "ui/ports.h"

namespace ui::headless {

class HeadlessIcons final : public Icons {
public:
    explicit HeadlessIcons(FileSystem& files) : files_(files) {}
    int iconCount(const std::string& path) override;
    std::optional<gfx::Bitmap> smallIcon(const std::string& path, int index) override;
    std::optional<gfx::Bitmap> loadIcon(const std::string& path, IconColors colors) override;

    // The icons of a program or library file (an .exe, .dll or .icl named by `path`, compared
    // without regard to case), each given as the bytes of an icon file, in resource order.
    // The file itself must exist in the file system as well for its icons to be found.
    void setModuleIcons(const std::string& path, std::vector<Bytes> iconFiles);

private:
    [[nodiscard]] const std::vector<Bytes>* moduleIcons(const std::string& path);
    FileSystem& files_;
    std::map<std::string, std::vector<Bytes>> modules_;  // by lower-case path
};

}  // namespace ui::headless
