// `TDropFile`: lets one windowed control, or a form's own window, accept files dragged from
// the file manager and reports each dropped file to its owner through `OnDropFile`, once per
// file, in the order the platform lists them, with the full path, the name and the extension.
// The target's own handling of drops is put aside while the component is attached and given
// back, as it was, when the component detaches (a new target, or the component's end); while
// attached, the target's own handling still follows the component's events for each drop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/child_control.h"
#include "ui/form.h"

namespace dropfile {

// What one dropped file is reported as.
struct DroppedName {
    std::string FileWithPath;
    std::string FileName;   // after the last backslash; empty when there is none
    std::string Extension;  // after the name's last dot, without the dot; empty when none
};

[[nodiscard]] DroppedName splitDroppedName(const std::string& fileWithPath);

class TDropFile {
public:
    using TDropFileEvent = std::function<void(TDropFile& Sender, const std::string& FileWithPath,
                                              const std::string& FileName, const std::string& Extension)>;

    // Attaches to `target` at once, accepting drops (EnableDrop starts true); nothing to
    // attach to when it is null.
    explicit TDropFile(ui::WindowedControl* target = nullptr);
    // Attaches to the form's own window.
    explicit TDropFile(ui::Form& target);
    ~TDropFile();
    TDropFile(const TDropFile&) = delete;
    TDropFile& operator=(const TDropFile&) = delete;

    [[nodiscard]] bool EnableDrop() const { return enableDrop_; }
    void setEnableDrop(bool enable);
    [[nodiscard]] ui::WindowedControl* DropTarget() const { return target_; }
    // Detaches from the old target and attaches to the new one, with the current EnableDrop.
    void setDropTarget(ui::WindowedControl* target);
    // The control the component is attached to now, or nothing.
    [[nodiscard]] ui::WindowedControl* attached() const { return attached_; }
    // A form's own window as the target, in place of a control (nothing: no target).
    [[nodiscard]] ui::Form* DropTargetForm() const { return targetForm_; }
    void setDropTargetForm(ui::Form* target);
    [[nodiscard]] ui::Form* attachedForm() const { return attachedForm_; }
    // The client point of the drop whose files are being reported, on a form's window; the
    // origin for a control.
    [[nodiscard]] ui::Point DropPoint() const { return dropPoint_; }

    TDropFileEvent OnDropFile;

    // One drop: every name, in the platform's order.
    void handleDrop(const std::vector<std::string>& names);

private:
    void attachTarget();
    void detachTarget();
    void applyEnableDrop();

    bool enableDrop_ = true;
    ui::WindowedControl* target_ = nullptr;
    ui::WindowedControl* attached_ = nullptr;
    ui::Form* targetForm_ = nullptr;
    ui::Form* attachedForm_ = nullptr;
    ui::Point dropPoint_{};
    // What the attached target had before: its own drop handler and whether it took drops.
    std::function<void(ui::Control&, const std::vector<std::string>&)> savedHandler_;
    std::function<void(ui::Form&, const std::vector<std::string>&, ui::Point)> savedFormHandler_;
    bool savedAccepts_ = false;
};

}  // namespace dropfile
