// Everything the program needs of a system, headless: one of each port and the backend, and
// the `ui::Platform` that hands them to the forms. Tests reach each part through its typed
// member to script answers and inspect what was recorded.
//
// Two platforms built on one MutexNames stand for two processes on one machine.
#pragma once

#include <memory>

#include "ui/headless/backend_headless.h"
#include "ui/headless/files_headless.h"
#include "ui/headless/icons_headless.h"
#include "ui/headless/keyboard_headless.h"
#include "ui/headless/messages_headless.h"
#include "ui/headless/registry_headless.h"
#include "ui/headless/resources_headless.h"
#include "ui/headless/shell_headless.h"
#include "ui/headless/system_headless.h"
#include "ui/platform.h"

namespace ui::headless {

struct HeadlessPlatform {
    explicit HeadlessPlatform(std::shared_ptr<MutexNames> mutexNames = std::make_shared<MutexNames>());
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    HeadlessBackend backend;
    MemoryFileSystem files;
    Cp1251Codec codec;
    HeadlessScreen screen;
    HeadlessProcess process;
    HeadlessMutex mutex;
    HeadlessShell shell;
    HeadlessClipboard clipboard;
    HeadlessMessageBoxes messages;
    HeadlessRegistry registry;
    HeadlessHelp help;
    HeadlessKeyboardLayout keyboard;
    HeadlessHotKeys hotKeys;
    HeadlessResources resources;
    HeadlessIcons icons{files};

    // What the forms are given. Declared last: it refers to every member above.
    Platform platform;

    [[nodiscard]] HeadlessFormPeer& peerOf(Form& form) { return backend.peerOf(form); }
    // The user moves the pointer to a client point of a form: the system's cursor follows and
    // the form gets the move.
    void pointTo(Form& form, Point client);
    // The user moves the pointer off the form to a screen point.
    void leaveTo(Form& form, Point screen);
};

}  // namespace ui::headless
