// Everything a form needs of the system, handed to it at construction. No global lookup.
#pragma once

#include "ports/ports.h"
#include "ui/backend.h"
#include "ui/icons_port.h"

namespace ui {

struct Platform {
    Backend& backend;
    FileSystem& files;
    TextCodec& codec;
    Screen& screen;
    Process& process;
    Mutex& mutex;
    Shell& shell;
    Clipboard& clipboard;
    MessageBoxes& messages;
    Registry& registry;
    Help& help;
    KeyboardLayout& keyboard;
    HotKeys& hotKeys;
    Resources& resources;
    Icons& icons;
};

}  // namespace ui
