// The native controls' fonts (see font_cache.h).
#include "ui/win32/font_cache.h"

#include <algorithm>

#include "ui/dpi.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

// The face to use for `face` in `charset`: itself when the system has it in that character
// set, else a fallback that exists.
bool faceExists(const std::wstring& face, int charset) {
    LOGFONTW query{};
    query.lfCharSet = static_cast<BYTE>(charset);
    // A name of 32 or more units can't fit beside its terminating null; up to 31, the zeroed
    // struct supplies the null that copy() doesn't write.
    if (face.size() >= LF_FACESIZE) return false;
    face.copy(query.lfFaceName, face.size());
    HDC dc = GetDC(nullptr);
    bool found = false;
    // The callback runs only on a match, and its 0 ends the enumeration at the first one.
    EnumFontFamiliesExW(
        dc, &query,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM data) -> int {
            *reinterpret_cast<bool*>(data) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

}  // namespace

std::wstring FontCache::faceFor(const Font& font) {
    const auto key = std::make_pair(font.face, font.charset);
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second;
    std::wstring face = wide(font.face);
    if (!faceExists(face, font.charset)) {
        face = L"Tahoma";
        if (!faceExists(face, font.charset)) {
            // The last resort is taken without a charset check, so the search always ends here.
            LOGFONTW gui{};
            GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui);
            face = gui.lfFaceName;
        }
    }
    // Stored under the requested name, so a missing face is also enumerated only once per charset.
    faces_.emplace(key, face);
    return face;
}

HFONT FontCache::get(const Font& designFont, int dpi) {
    const Font font = fontAt(designFont, dpi);
    // Keyed by the scaled height, so scales that give equal heights share one handle. Callers must
    // not delete it: the cache or the system keeps it.
    const auto key = std::make_tuple(font.face, font.height, font.charset, font.bold, font.underline);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second.get();
    LOGFONTW lf{};
    lf.lfHeight = font.height;
    lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = font.underline ? TRUE : FALSE;
    lf.lfCharSet = static_cast<BYTE>(font.charset);
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    const std::wstring face = faceFor(font);
    face.copy(lf.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    UniqueFont handle(CreateFontIndirectW(&lf));
    // Read before the move below empties `handle`. A failed creation isn't cached, so the next
    // call tries again.
    HFONT result = handle ? handle.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (handle) fonts_.emplace(key, std::move(handle));
    return result;
}

}  // namespace ui::win32
