// Files dropped on the panel. `paneldrop` reports each file of a drop; the window's own
// handling then acts on all of them at the drop's point. A button whose action starts a file
// (0) and whose file is a program (.exe, .com, .bat, .cmd) starts that program in the
// button's folder with the dropped files as its arguments, each quoted; any other button,
// one without a section of its own included, is opened in the settings dialog with the files
// filled in as the button page's drop box fills them. The hide button, the face and the
// sensor of a hidden panel take nothing; files dragged over that sensor show the panel as
// the pointer does.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "panel/drop_arguments.h"
#include "panel/mainframe.h"
#include "settings/button_settings.h"
#include "settings/settings_file.h"

namespace panel {

namespace {

// The extension of a path's name part, from its last dot on, in ASCII lower case.
std::string extensionOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < start) return {};
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

bool isProgramFile(const std::string& path) {
    static constexpr std::array<const char*, 4> kPrograms = {".exe", ".com", ".bat", ".cmd"};
    const std::string extension = extensionOf(path);
    return std::any_of(kPrograms.begin(), kPrograms.end(), [&](const char* e) { return extension == e; });
}

std::string quoteArgument(const std::string& argument) {
    // The rules by which a program's start-up splits its command line: backslashes are
    // literal unless a quote follows them, so those before a quote, and those before the
    // closing quote, are doubled, and a quote of the text is escaped.
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        quoted += c;
        backslashes = 0;
    }
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

std::string droppedArguments(const std::vector<std::string>& paths) {
    std::string arguments;
    for (const std::string& path : paths) {
        if (!arguments.empty()) arguments += ' ';
        arguments += quoteArgument(path);
    }
    return arguments;
}

void Tqimpa::FormFileDragOver() {
    if (s_feel.visible()) s_feelMouseMove();
}

void Tqimpa::watchFileDragsOverSensor() { setWatchesFileDrags(true); }

void Tqimpa::paneldropDropFile(const std::string& FileWithPath) { droppedFiles_.push_back(FileWithPath); }

void Tqimpa::FormFilesDropped(ui::Point client) {
    const std::vector<std::string> files = std::move(droppedFiles_);
    droppedFiles_.clear();
    if (files.empty()) return;
    // The button under the drop: its background or its icon.
    const ui::Control* target = controlAt(client);
    int n = 0;
    for (int k = 1; k <= settings::kButtonCount; ++k) {
        if (target == &b(k) || target == &icon(k)) n = k;
    }
    if (n == 0) return;

    ui::Platform& p = platform();
    const settings::SettingsFile file(p.files, p.codec, settingsPath());
    const settings::ButtonSettings button = settings::readButtonSettings(file, n, settings::SettingsReader::Panel);
    if (button.action == static_cast<int>(settings::ButtonAction::RunFile) && isProgramFile(button.shell)) {
        resetHighlight(kAllItems);
        p.shell.open(button.shell, droppedArguments(files), button.workdir);
        return;
    }
    if (dialogLink_ != nullptr) dialogLink_->editButtonWithFiles(n, files);
}

}  // namespace panel
