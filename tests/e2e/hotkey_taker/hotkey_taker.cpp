// hotkey_taker: another program that wants one of the panel's global hot keys.
//
//   hotkey_taker CHORD STATUSFILE WAIT_MS
//
// CHORD is e.g. ctrl+alt+k (modifiers ctrl, alt, shift, win; the key a letter, a digit or
// f1..f12). The program registers it as soon as the system lets it: at once when it is free,
// or the moment its holder lets it go, looking every 20 ms until WAIT_MS have passed. It then
// writes "held" to STATUSFILE and keeps the key until it is ended; when the time runs out it
// writes "refused" and ends with status 1. Status 2: a usage error.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static bool parse_chord(const char *chord, UINT *mods, UINT *vk) {
    char buf[64];
    char *part, *next;
    if (std::strlen(chord) >= sizeof buf) return false;
    std::strcpy(buf, chord);
    *mods = 0;
    *vk = 0;
    for (part = buf; part != nullptr; part = next) {
        next = strchr(part, '+');
        if (next != nullptr) *next++ = '\0';
        if (_stricmp(part, "ctrl") == 0) *mods |= MOD_CONTROL;
        else if (_stricmp(part, "alt") == 0) *mods |= MOD_ALT;
        else if (_stricmp(part, "shift") == 0) *mods |= MOD_SHIFT;
        else if (_stricmp(part, "win") == 0) *mods |= MOD_WIN;
        else if (strlen(part) == 1 && (std::isalnum(static_cast<unsigned char>(part[0])) != 0))
            *vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(part[0])));
        else if ((part[0] == 'f' || part[0] == 'F') && std::atoi(part + 1) >= 1 && std::atoi(part + 1) <= 12)
            *vk = VK_F1 + static_cast<UINT>(std::atoi(part + 1)) - 1;
        else return false;
    }
    return *vk != 0;
}

static void write_status(const char *path, const char *text) {
    // Written whole under another name, then moved, so a reader never sees half of it.
    char temp[MAX_PATH + 8];
    std::FILE* f;
    std::snprintf(temp, sizeof temp, "%s.tmp", path);
    f = std::fopen(temp, "w");
    if (f == nullptr) return;
    std::fputs(text, f);
    std::fclose(f);
    MoveFileExA(temp, path, MOVEFILE_REPLACE_EXISTING);
}

int main(int argc, char **argv) {
    UINT mods, vk;
    DWORD start, wait;
    MSG msg;
    if (argc != 4 || !parse_chord(argv[1], &mods, &vk)) {
        fprintf(stderr, "usage: hotkey_taker CHORD STATUSFILE WAIT_MS\n");
        return 2;
    }
    wait = static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10));
    start = GetTickCount();
    while (!RegisterHotKey(nullptr, 1, mods, vk)) {
        if (GetTickCount() - start >= wait) {
            write_status(argv[2], "refused");
            return 1;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    printf("hotkey_taker: %s held after %lu ms\n", argv[1], static_cast<unsigned long>(GetTickCount() - start));
    fflush(stdout);
    write_status(argv[2], "held");
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
