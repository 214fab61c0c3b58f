// The system libraries the program needs only later, loaded at their first use: the common
// controls (the settings dialog's track bars, up-downs and the subclassing of its controls),
// the common dialogs (open file, colour) and the shell (launching, dropped files). The idle
// panel thus costs little more than a bare window. The program is not linked against them:
// every function it uses of them is here, looked up once by name with the type its header
// declares, so a call through this file is checked like a direct one.
//
// The common controls are loaded under the program's manifest, which asks for version 6. The
// manifest is not the process's own (the system would read it and look up the assembly it
// names at every start, before the first line of the program runs): it is made the active
// context of the program's thread at the first need, see activateManifest. A function the
// system lacks throws ui::Error naming it, where a direct import would have kept the program
// from starting.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <ole2.h>
#include <shellapi.h>

namespace ui::win32 {

// Makes the manifest linked in as resource 2 (common controls 6) the active context of the
// calling thread, once and for the rest of the program. Called before anything the manifest
// changes is made: the libraries of this file, the first control window, a message box. A
// system that cannot activate it leaves the controls of its own version.
void activateManifest();

// A library loaded at the first call of module() and kept until the program ends, under the
// program's manifest.
class LazyLibrary {
public:
    explicit constexpr LazyLibrary(const wchar_t* fileName) : fileName_(fileName) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // The loaded library; throws ui::Error when the system cannot load it.
    [[nodiscard]] HMODULE module();
    [[nodiscard]] bool loaded() const { return module_ != nullptr; }

    // The export `name` as a function of type Fn; throws ui::Error when there is none.
    template <typename Fn>
    [[nodiscard]] Fn function(const char* name) {
        return reinterpret_cast<Fn>(address(name));
    }

private:
    [[nodiscard]] void* address(const char* name);

    const wchar_t* fileName_;
    HMODULE module_ = nullptr;
};

namespace comctl32 {
// Loads the library and registers the classes of every control the backend makes (track
// bars, up-downs, hot-key fields and the standard ones), once.
void ensureClasses();
[[nodiscard]] bool loaded();
BOOL setWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data);
BOOL removeWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id);
LRESULT defSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
}  // namespace comctl32

namespace comdlg32 {
[[nodiscard]] bool loaded();
BOOL getOpenFileName(OPENFILENAMEW* request);
BOOL getSaveFileName(OPENFILENAMEW* request);
BOOL chooseColor(CHOOSECOLORW* request);
}  // namespace comdlg32

namespace shell32 {
[[nodiscard]] bool loaded();
HINSTANCE shellExecute(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                       const wchar_t* directory, int show);
UINT dragQueryFile(HDROP drop, UINT index, wchar_t* file, UINT size);
BOOL dragQueryPoint(HDROP drop, POINT* point);
void dragFinish(HDROP drop);
UINT extractIconEx(const wchar_t* file, int index, HICON* large, HICON* small, UINT icons);
}  // namespace shell32

// OLE, for the drop target that also sees files dragged over a window.
namespace ole32 {
[[nodiscard]] bool loaded();
HRESULT oleInitialize();
HRESULT registerDragDrop(HWND hwnd, IDropTarget* target);
HRESULT revokeDragDrop(HWND hwnd);
void releaseStgMedium(STGMEDIUM* medium);
}  // namespace ole32

}  // namespace ui::win32
