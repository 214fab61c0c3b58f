// Every key of the settings file with each reader's default, in one place. Section "Qim:PA"
// holds the general settings; "Qim:PA:1" to "Qim:PA:15" one button each. The values read and
// written through these keys are `GeneralSettings` and `ButtonSettings`.
#pragma once

#include <cstddef>
#include <string>

namespace settings {

inline constexpr const char* kGeneralSection = "Qim:PA";
inline constexpr int kButtonCount = 15;

// "Qim:PA:N" for button N.
[[nodiscard]] std::string buttonSection(int button);

// Whose defaults a read takes: the panel's readers (its assembly, start-up, clicks and hot
// keys) or the settings dialog's pages. They differ for "reinit", "action", "shell" and
// "workdir".
enum class SettingsReader { Panel, Dialog };

struct IntegerKey {
    [[nodiscard]] constexpr int defaultFor(SettingsReader reader) const {
        return reader == SettingsReader::Panel ? panelDefault : dialogDefault;
    }

    const char* name;
    int panelDefault;   // the panel's readers
    int dialogDefault;  // the settings dialog's reader
};

struct TextKey {
    [[nodiscard]] constexpr const char* defaultFor(SettingsReader reader) const {
        return reader == SettingsReader::Panel ? panelDefault : dialogDefault;
    }
    const char* name;
    const char* panelDefault;
    const char* dialogDefault;
};

// The maker's addresses: settings whose values are ours to choose.
inline constexpr char kHomePage[] = "http://qimpanel.example.org";
inline constexpr const char* kMirrorSite = "http://qimpanel-mirror.example.org";
inline constexpr const char* kMakerMail = "qimpanel@example.org";
// The subject of a mail to the maker, and the author the information page names.
inline constexpr const char* kMailSubject = "Qim Panel";
inline constexpr const char* kAuthorName = "QIM PANEL TEAM";

namespace GeneralKeys {
inline constexpr IntegerKey reinit{"reinit", 0, 1};
inline constexpr IntegerKey pause{"pause", 2500, 2500};
inline constexpr IntegerKey reactShow{"react_show", 500, 500};
inline constexpr IntegerKey reactHide{"react_hide", 1000, 1000};
inline constexpr IntegerKey show{"show", 1, 1};
inline constexpr IntegerKey hide{"hide", 1, 1};
inline constexpr IntegerKey transparent{"transparent", 0, 0};
inline constexpr IntegerKey opacity{"opacity", 25, 25};
inline constexpr IntegerKey right{"right", 0, 0};
inline constexpr IntegerKey offset{"offset", 0, 0};
inline constexpr IntegerKey wait{"wait", 1000, 1000};
inline constexpr IntegerKey hint{"hint", 5000, 5000};
inline constexpr IntegerKey color{"color", 16777215, 16777215};
inline constexpr IntegerKey system{"system", 1, 1};
inline constexpr IntegerKey skinExt{"skin_ext", 0, 0};
inline constexpr TextKey skinQif{"skin_qif", "skin.qif", "skin.qif"};
}  // namespace GeneralKeys

// Two texts joined as the program is built: `text` holds the first, then the second.
template <std::size_t N, std::size_t M>
struct JoinedText {
    constexpr JoinedText(const char (&first)[N], const char (&second)[M]) {
        for (std::size_t i = 0; i + 1 < N; ++i) text[i] = first[i];
        for (std::size_t i = 0; i < M; ++i) text[N - 1 + i] = second[i];
    }
    char text[N + M - 1]{};
};

// The panel's default command line of a button: the browser on the maker's home page.
inline constexpr JoinedText kDefaultShell{"iExplore.eXe ", kHomePage};

namespace ButtonKeys {
inline constexpr IntegerKey action{"action", 1, 0};
inline constexpr IntegerKey macros{"macros", 2, 2};
inline constexpr TextKey shell{"shell", kDefaultShell.text, ""};
inline constexpr TextKey workdir{"workdir", "C:\\", ""};
inline constexpr TextKey hint{"hint", "", ""};
inline constexpr TextKey hk{"hk", "", ""};
}  // namespace ButtonKeys

enum class ButtonAction { RunFile = 0, RunCommandLine = 1, RunMacro = 2 };
enum class PanelMacro {
    OpenSettings = 0,
    HideTenSeconds = 1,
    HidePanel = 2,
    QuitProgram = 3,
    RestartProgram = 4,
    CopyHint = 5
};

}  // namespace settings
