// Start-up: the single-instance mutex and the switches that pass it, the application's title
// and hidden window, the two forms (the panel first, then the settings dialog, once the
// panel has shown) and the message loop.
#include "app/qimpanel.h"

#include <exception>
#include <memory>

#include "dialog/deferred_dialog.h"
#include "dialog/settingz.h"
#include "panel/mainframe.h"
#include "settings/switches.h"
#include "ui/application.h"
#include "ui/timer.h"

namespace app {

namespace {
// The settings dialog is made at the first timer tick after the panel's show: past its
// painting, which comes before the timers.
constexpr unsigned kMakeDialogDelayMs = 1;
}  // namespace

int runProgram(ui::Platform& platform) {
    // Created before anything else and never released: it lives as long as the process.
    const bool anotherRuns = platform.mutex.createOwned(kMutexName) != 0;
    const std::string first = settings::firstArgumentOf(platform.process);

    ui::Application app(platform);
    if (anotherRuns && !settings::isBypassSwitch(first)) {
        // The running instance is not told of the attempt.
        app.setTitle("");
        platform.messages.show(kAlreadyRunningMessage, "", ui::kMbTopmost, nullptr);
        return kExitRefused;
    }

    app.setTitle(kApplicationTitle);
    app.hideWindow();
    try {
        panel::Tqimpa qimpa(app);
        app.setMainForm(&qimpa);
        // The dialog's window is made once the panel has shown (the panel is seen sooner);
        // until then the link keeps what the panel tells the dialog.
        dialog::DeferredDialog settingsDialog(
            [&app, &qimpa] { return std::make_unique<dialog::Tsettings>(app, qimpa); });
        const panel::DialogLinkScope dialogLink(qimpa, settingsDialog);
        ui::Timer makeDialog(app.platform().backend, "makeDialog", kMakeDialogDelayMs, false);
        makeDialog.onTimer = [&settingsDialog](ui::Timer& timer) {
            timer.setEnabled(false);
            (void)settingsDialog.dialog();
        };
        // The main form shows when the loop starts; its show handler places and builds it.
        qimpa.show();
        makeDialog.setEnabled(true);
        (void)app.run();
    } catch (const std::exception& e) {
        // A failure while the forms are made, outside the loop's own handling.
        app.showException(e);
    }
    return kExitNormal;
}

}  // namespace app
