// The headless platform's wiring and its pointer helpers.
#include "ui/headless/platform_headless.h"

#include "ui/form.h"

namespace ui::headless {

// Wires the headless ports together and moves the simulated pointer. The platform's initialisers
// go by position, so their order matters. Both pointer helpers set the screen's cursor before
// delivering input, so handlers asking for it see the new place.
HeadlessPlatform::HeadlessPlatform(std::shared_ptr<MutexNames> mutexNames)
    : mutex(std::move(mutexNames)), platform{backend,  files,    codec, screen,   process, mutex,     shell, clipboard,
                                             messages, registry, help,  keyboard, hotKeys, resources, icons} {}

void HeadlessPlatform::pointTo(Form& form, Point client) {
    HeadlessFormPeer& peer = peerOf(form);
    screen.setCursor(peer.clientToScreen(client));
    peer.mouseMove(client);
}

void HeadlessPlatform::leaveTo(Form& form, Point screenPoint) {
    screen.setCursor(screenPoint);
    peerOf(form).mouseLeave();
}

}  // namespace ui::headless
