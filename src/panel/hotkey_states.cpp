// The menu's list of the fifteen buttons' hot keys: each button's key and what became of it
// when the panel last registered them (held, refused because another program holds it, or
// none set). Start-up says nothing about a refused key; the list is there to be asked.
#include <string>

#include "panel/mainframe.h"
#include "settings/button_settings.h"
#include "settings/shortcut_text.h"

namespace panel {

std::string Tqimpa::hotKeyStatesText() {
    ui::Platform& p = platform();
    std::string text;
    for (int n = 1; n <= settings::kButtonCount; ++n) {
        const dialog::ButtonHotKeyReport key = buttonHotKey(n);
        if (n > 1) text += "\n";
        text += "# " + std::to_string(n) + "   ";
        switch (key.state) {
        case dialog::HotKeyState::NotSet: text += "не назначена"; break;
        case dialog::HotKeyState::Held:
            text += settings::shortCutToText(key.code, p.keyboard) + "   действует";
            if (key.runs != n) text += ", но запускает кнопку # " + std::to_string(key.runs);
            break;
        case dialog::HotKeyState::Refused:
            text += settings::shortCutToText(key.code, p.keyboard) + "   не действует: её держит другая программа";
            break;
        }
    }
    return text;
}

void Tqimpa::m_hkstatesClick() {
    (void)platform().messages.show(hotKeyStatesText(), "Горячие клавиши", ui::kMbOk | ui::kMbTopmost, nullptr);
}

}  // namespace panel
