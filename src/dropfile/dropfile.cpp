// The drop target (see dropfile.h). The platform's part (accepting drops on the window, the
// foreground request, reading names of any length and the drop's point) is the control's or
// the form's; this component turns a drop into one event per file.
#include "dropfile/dropfile.h"

namespace dropfile {

// The dot is looked for in FileName alone, so a dot in a folder's name gives no extension:
// "C:\a.b\readme" yields "readme" and an empty extension, "C:\a.b\x.tar.gz" yields "x.tar.gz" and
// "gz".
DroppedName splitDroppedName(const std::string& fileWithPath) {
    DroppedName name;
    name.FileWithPath = fileWithPath;
    const std::size_t slash = fileWithPath.rfind('\\');
    if (slash != std::string::npos) name.FileName = fileWithPath.substr(slash + 1);
    const std::size_t dot = name.FileName.rfind('.');
    if (dot != std::string::npos) name.Extension = name.FileName.substr(dot + 1);
    return name;
}

TDropFile::TDropFile(ui::WindowedControl* target) : target_(target) {
    attachTarget();
    applyEnableDrop();
}

TDropFile::TDropFile(ui::Form& target) : targetForm_(&target) {
    attachTarget();
    applyEnableDrop();
}

TDropFile::~TDropFile() { detachTarget(); }

void TDropFile::setEnableDrop(bool enable) {
    enableDrop_ = enable;
    applyEnableDrop();
}

void TDropFile::setDropTarget(ui::WindowedControl* target) {
    target_ = target;
    // attachTarget looks at targetForm_ first, so a form left here would win over the new control.
    targetForm_ = nullptr;
    // Detaching works on attached_ and attachedForm_, so it still finds the old target. It must
    // precede attaching: if the same target is given again, attaching first would save this
    // component's own handler as the former one, which would then call itself without end.
    detachTarget();
    attachTarget();
    applyEnableDrop();
}

void TDropFile::setDropTargetForm(ui::Form* target) {
    targetForm_ = target;
    target_ = nullptr;
    detachTarget();
    attachTarget();
    applyEnableDrop();
}

// Follows every attachTarget, which only records the target's former setting. With nothing
// attached, enableDrop_ simply waits for the next target.
void TDropFile::applyEnableDrop() {
    if (attached_ != nullptr) attached_->setAcceptsFiles(enableDrop_);
    if (attachedForm_ != nullptr) attachedForm_->setAcceptsFiles(enableDrop_);
}

void TDropFile::attachTarget() {
    if (targetForm_ != nullptr) {
        attachedForm_ = targetForm_;
        savedFormHandler_ = attachedForm_->onFilesDropped;
        savedAccepts_ = attachedForm_->acceptsFiles();
        attachedForm_->onFilesDropped = [this](ui::Form& sender, const std::vector<std::string>& names,
                                               ui::Point client) {
            // Set only while the files are reported, so DropPoint() is back at the origin before
            // the form's former handler runs; that one gets the point as an argument.
            dropPoint_ = client;
            handleDrop(names);
            dropPoint_ = {};
            if (savedFormHandler_) savedFormHandler_(sender, names, client);
        };
        return;
    }
    if (target_ == nullptr) return;
    attached_ = target_;
    savedHandler_ = attached_->onFilesDropped;
    savedAccepts_ = attached_->acceptsFiles();
    attached_->onFilesDropped = [this](ui::Control& sender, const std::vector<std::string>& names) {
        handleDrop(names);
        // The control's own handling follows, as the message goes on to its window.
        if (savedHandler_) savedHandler_(sender, names);
    };
}

// Needs the attached target to be alive still. Does nothing when none is attached, so it may be
// called repeatedly.
void TDropFile::detachTarget() {
    if (attachedForm_ != nullptr) {
        attachedForm_->setAcceptsFiles(savedAccepts_);
        attachedForm_->onFilesDropped = std::move(savedFormHandler_);
        savedFormHandler_ = nullptr;
        attachedForm_ = nullptr;
    }
    if (attached_ == nullptr) return;
    attached_->setAcceptsFiles(savedAccepts_);
    attached_->onFilesDropped = std::move(savedHandler_);
    savedHandler_ = nullptr;
    attached_ = nullptr;
}

void TDropFile::handleDrop(const std::vector<std::string>& names) {
    for (const std::string& path : names) {
        const DroppedName name = splitDroppedName(path);
        if (OnDropFile) OnDropFile(*this, name.FileWithPath, name.FileName, name.Extension);
    }
}

}  // namespace dropfile
