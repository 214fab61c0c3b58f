// The libraries loaded at their first use (see lazy_libraries.h).
#include "ui/win32/lazy_libraries.h"

#include <string>

#include "ui/application.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {
// Binds system functions by name at run time. A forwarding wrapper keeps its function pointer in a
// local static; filling it goes through LazyLibrary::address() to module(), which activates the
// manifest and loads the library on first need. Later calls go straight to the pointer, which
// stays valid because no library is freed here. If loading or lookup throws, the static stays
// unset and the next call tries again.
constexpr WORD kControlsManifestId = 2;  // resources/qimpanel.rc
}  // namespace

// The static's initialiser runs once and its result is kept, so a failed activation is not
// retried. An activation context belongs to a thread: only the thread that makes the first call
// gets it.
void activateManifest() {
    static const bool active = [] {
        wchar_t path[MAX_PATH] = {};
        if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0) return false;
        ACTCTXW context{};
        context.cbSize = sizeof(context);
        // CreateActCtxW takes the module and resource name into account only because these flags
        // mark them as set.
        context.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
        context.lpSource = path;
        context.hModule = GetModuleHandleW(nullptr);
        context.lpResourceName = MAKEINTRESOURCEW(kControlsManifestId);
        HANDLE handle = CreateActCtxW(&context);
        // Failure is reported as INVALID_HANDLE_VALUE, so a null check would miss it.
        if (handle == INVALID_HANDLE_VALUE) return false;
        // Never deactivated nor released: it stays the thread's context while the program runs.
        ULONG_PTR cookie = 0;
        return ActivateActCtx(handle, &cookie) != FALSE;
    }();
    (void)active;
}

// A failed load leaves module_ null, so a later call tries again.
HMODULE LazyLibrary::module() {
    if (module_ == nullptr) {
        // Must come before LoadLibraryW: the context active during the load decides which version
        // of the common controls is found.
        activateManifest();
        module_ = LoadLibraryW(fileName_);
        if (module_ == nullptr) {
            throw ui::Error("Невозможно загрузить библиотеку «" + narrow(fileName_) + "» (ошибка " +
                            std::to_string(GetLastError()) + ")");
        }
    }
    return module_;
}

// Looking up a name loads the library if needed. The result is never null, so the wrappers call it
// unchecked.
void* LazyLibrary::address(const char* name) {
    // Through void*: a function's address may be converted to any function pointer type.
    void* found = reinterpret_cast<void*>(GetProcAddress(module(), name));
    if (found == nullptr) throw ui::Error(narrow(fileName_) + " has no " + name);
    return found;
}

namespace {

// One object serves all the comctl32 wrappers, so they share one module handle. Obtaining the
// reference loads nothing; module() does that.
LazyLibrary& comctl32Library() {
    static LazyLibrary library(L"comctl32.dll");
    return library;
}

LazyLibrary& comdlg32Library() {
    static LazyLibrary library(L"comdlg32.dll");
    return library;
}

LazyLibrary& shell32Library() {
    static LazyLibrary library(L"shell32.dll");
    return library;
}

LazyLibrary& ole32Library() {
    static LazyLibrary library(L"ole32.dll");
    return library;
}

}  // namespace

namespace comctl32 {

void ensureClasses() {
    // A refused registration is remembered as false and not repeated, whereas an exception from
    // the lookup leaves the static unset for another attempt.
    static const bool registered = [] {
        const auto init = comctl32Library().function<decltype(&::InitCommonControlsEx)>("InitCommonControlsEx");
        INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_HOTKEY_CLASS};
        return init(&controls) != FALSE;
    }();
    (void)registered;  // without them the controls' creation fails and says so
}

// Asks without loading. It reports only loads made through this object, not a copy some other code
// brought into the process.
bool loaded() { return comctl32Library().loaded(); }

BOOL setWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data) {
    // decltype only borrows the declared type and creates no import of the function.
    static const auto fn = comctl32Library().function<decltype(&::SetWindowSubclass)>("SetWindowSubclass");
    return fn(hwnd, proc, id, data);
}

// The procedure and id together identify the subclass, so both must match those given to
// setWindowSubclass; NativePeer::detach() passes the same pair.
BOOL removeWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id) {
    static const auto fn = comctl32Library().function<decltype(&::RemoveWindowSubclass)>("RemoveWindowSubclass");
    return fn(hwnd, proc, id);
}

// Passes a message on to the next procedure in the chain; meant to be called from within a
// subclass procedure.
LRESULT defSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static const auto fn = comctl32Library().function<decltype(&::DefSubclassProc)>("DefSubclassProc");
    return fn(hwnd, message, wParam, lParam);
}

}  // namespace comctl32

namespace comdlg32 {

bool loaded() { return comdlg32Library().loaded(); }

// FALSE means a cancelled dialog as well as a failed one.
BOOL getOpenFileName(OPENFILENAMEW* request) {
    static const auto fn = comdlg32Library().function<decltype(&::GetOpenFileNameW)>("GetOpenFileNameW");
    return fn(request);
}

BOOL getSaveFileName(OPENFILENAMEW* request) {
    static const auto fn = comdlg32Library().function<decltype(&::GetSaveFileNameW)>("GetSaveFileNameW");
    return fn(request);
}

BOOL chooseColor(CHOOSECOLORW* request) {
    static const auto fn = comdlg32Library().function<decltype(&::ChooseColorW)>("ChooseColorW");
    return fn(request);
}

}  // namespace comdlg32

namespace shell32 {

bool loaded() { return shell32Library().loaded(); }

HINSTANCE shellExecute(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                       const wchar_t* directory, int show) {
    static const auto fn = shell32Library().function<decltype(&::ShellExecuteW)>("ShellExecuteW");
    return fn(owner, verb, file, parameters, directory, show);
}

// Index 0xFFFFFFFF returns the number of files, and a null buffer returns a name's length without
// its terminator. A name of 8 characters thus needs a buffer of 9, as NativePeer::dropped()
// allocates.
UINT dragQueryFile(HDROP drop, UINT index, wchar_t* file, UINT size) {
    static const auto fn = shell32Library().function<decltype(&::DragQueryFileW)>("DragQueryFileW");
    return fn(drop, index, file, size);
}

BOOL dragQueryPoint(HDROP drop, POINT* point) {
    static const auto fn = shell32Library().function<decltype(&::DragQueryPoint)>("DragQueryPoint");
    return fn(drop, point);
}

// Frees the drop's memory, so names and point must be read before this call.
void dragFinish(HDROP drop) {
    static const auto fn = shell32Library().function<decltype(&::DragFinish)>("DragFinish");
    fn(drop);
}

// Index -1 with null arrays returns the icon count. Icons handed out otherwise belong to the
// caller, who must destroy them.
UINT extractIconEx(const wchar_t* file, int index, HICON* large, HICON* small, UINT icons) {
    static const auto fn = shell32Library().function<decltype(&::ExtractIconExW)>("ExtractIconExW");
    return fn(file, index, large, small, icons);
}

}  // namespace shell32

namespace ole32 {

bool loaded() { return ole32Library().loaded(); }

// Must succeed on the window's thread before registerDragDrop is called there.
HRESULT oleInitialize() {
    static const auto fn = ole32Library().function<decltype(&::OleInitialize)>("OleInitialize");
    return fn(nullptr);
}

// OLE holds its own reference to the target until revokeDragDrop.
HRESULT registerDragDrop(HWND hwnd, IDropTarget* target) {
    static const auto fn = ole32Library().function<decltype(&::RegisterDragDrop)>("RegisterDragDrop");
    return fn(hwnd, target);
}

// Call it while the window still exists.
HRESULT revokeDragDrop(HWND hwnd) {
    static const auto fn = ole32Library().function<decltype(&::RevokeDragDrop)>("RevokeDragDrop");
    return fn(hwnd);
}

void releaseStgMedium(STGMEDIUM* medium) {
    static const auto fn = ole32Library().function<decltype(&::ReleaseStgMedium)>("ReleaseStgMedium");
    fn(medium);
}

}  // namespace ole32

}  // namespace ui::win32
