/* A launched program's marker for the end-to-end tests: started with no arguments, it makes a
 * file named as its own program file with ".ran" added, beside it. Copies of it under other
 * names and in other folders tell which program a command line really started. */
#include <windows.h>

int wmain(void) {
    wchar_t path[MAX_PATH + 8];
    DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    lstrcpyW(path + length, L".ran");
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(file, "x", 1, &written, NULL);
    CloseHandle(file);
    return 0;
}
