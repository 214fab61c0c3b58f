// `FontCache`: the fonts of the native controls, made once each, with the face the system
// has for the asked character set.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "ui/font.h"
#include "ui/win32/handles.h"

namespace ui::win32 {

// The fonts of the dialog's controls, made once per face, height, charset and weight. A face
// the system lacks in the asked character set is replaced by "Tahoma", or else by the default
// GUI font's face, so that Cyrillic text stays readable.
class FontCache {
public:
    // `font`, given for 96 DPI, at `dpi`: its height scaled (ui::fontAt), so that text is
    // drawn by the face at its own size for the scale, never enlarged as a picture.
    [[nodiscard]] HFONT get(const Font& font, int dpi);
    // The face actually used for `font`.
    [[nodiscard]] std::wstring faceFor(const Font& font);

private:
    std::map<std::tuple<std::string, int, int, bool, bool>, UniqueFont> fonts_;
    std::map<std::pair<std::string, int>, std::wstring> faces_;
};

}  // namespace ui::win32
