// Start-up: the single-instance mutex and the switches that pass it, the application's title
// and hidden window, the two forms (the panel first, then the settings dialog) and the
// message loop.
#include "app/qimpanel.h"

#include <exception>
#include <memory>

#include "dialog/settingz.h"
#include "panel/mainframe.h"
#include "settings/switches.h"
#include "ui/application.h"

namespace app {

int runProgram(ui::Platform& platform) {
    // Created before anything else and never released: it lives as long as the process.
    const bool anotherRuns = platform.mutex.createOwned(kMutexName) != 0;
    const std::string first = settings::firstArgumentOf(platform.process);

    ui::Application app(platform);
    if (anotherRuns && !settings::isBypassSwitch(first)) {
        // The running instance is not told of the attempt.
        app.setTitle("");
        platform.messages.show(kAlreadyRunningMessage, "", ui::kMbTopmost);
        return kExitRefused;
    }

    app.setTitle(kApplicationTitle);
    app.hideWindow();
    try {
        panel::Tqimpa qimpa(app);
        app.setMainForm(&qimpa);
        dialog::Tsettings settingsDialog(app, qimpa);
        qimpa.setDialogLink(&settingsDialog);
        // The main form shows when the loop starts; its show handler places and builds it.
        qimpa.show();
        (void)app.run();
        qimpa.setDialogLink(nullptr);
    } catch (const std::exception& e) {
        // A failure while the forms are made, outside the loop's own handling.
        app.showException(e);
    }
    return kExitNormal;
}

}  // namespace app
