// Fuzzes ShortcutText both ways. Any text reads as 0 or a code with a named key and only the
// three modifier bits; any code with a name writes as text that reads back to a code writing
// the same text, up to letter case; the numeric pad's keys come back as exactly themselves.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/shortcut_text.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Reading is blind to letter case, so "a" from the layout may come back as the key "A".
bool sameIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A layout whose names are a fixed mix of single characters (ASCII and Cyrillic), longer
// names and none, decided by the key code alone.
class FuzzLayout : public ui::KeyboardLayout {
public:
    std::string keyName(int virtualKey) override {
        switch (virtualKey % 5) {
        case 0: return std::string(1, static_cast<char>(0x21 + virtualKey % 90));
        case 1: return "Ж";
        case 2: return "Num " + std::to_string(virtualKey);
        default: return "";
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzLayout layout;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int code = settings::textToShortCut(text, layout);
    check(code == 0 || ((code & 0xFF) >= 0x08 && (code & ~0xE0FF) == 0));
    if (code != 0) check(!settings::shortCutToText(code, layout).empty());

    if (size >= 2) {
        const int raw = data[0] | (data[1] << 8);
        const std::string written = settings::shortCutToText(raw, layout);
        if (!written.empty()) {
            const int back = settings::textToShortCut(written, layout);
            check(back != 0);
            check((back & 0xE000) == (raw & 0xE000));
            check(sameIgnoringAsciiCase(settings::shortCutToText(back, layout), written));
            const int key = raw & 0xFF;
            if (key >= 0x60 && key <= 0x6F) check(back == (raw & 0xE0FF));
        }
    }
    return 0;
}
