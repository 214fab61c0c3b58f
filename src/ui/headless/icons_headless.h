// The headless icons port: every file is read from the headless file system with the
// portable readers, as on the real system; a test may give a program or library file's icons
// as icon files of their own instead of building the program file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ports/ports.h"
#include "ui/icons_port.h"

namespace ui::headless {

class HeadlessIcons final : public FileIcons {
public:
    explicit HeadlessIcons(FileSystem& files) : FileIcons(files) {}
    int iconCount(const std::string& path) override;
    std::optional<gfx::Bitmap> smallIcon(const std::string& path, int index) override;

    // The icons of a program or library file (an .exe, .dll or .icl named by `path`, compared
    // without regard to case), each given as the bytes of an icon file, in resource order;
    // they stand for the file's own resources. The file itself must exist in the file system
    // as well for its icons to be found.
    void setModuleIcons(const std::string& path, std::vector<Bytes> iconFiles);

private:
    [[nodiscard]] const std::vector<Bytes>* moduleIcons(const std::string& path);
    std::map<std::string, std::vector<Bytes>> modules_;  // by lower-case path
};

}  // namespace ui::headless
