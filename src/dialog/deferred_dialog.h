// The settings dialog made later than the panel: the panel starts with this link in the
// dialog's place and shows without waiting for the dialog's window. Until the dialog is
// made the link keeps what the panel told it last (the active theme, the help links) and
// hands it over once the dialog exists; the side and the "hide" box reach only a visible
// dialog, so they are dropped before. Opening a page or a help topic makes the dialog first.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "links/dialog_link.h"

namespace dialog {

class DeferredDialog final : public DialogLink {
public:
    using Factory = std::function<std::unique_ptr<DialogLink>()>;
    explicit DeferredDialog(Factory make) : make_(std::move(make)) {}

    // Makes the dialog if it is not made yet and gives it the kept state; returns it.
    DialogLink& dialog();
    [[nodiscard]] bool made() const { return dialog_ != nullptr; }

    void showActiveTheme(const themes::ThemeInfo& info) override;
    void showHelpLinks(bool helpFilePresent) override;
    void reflectSide(bool right) override;
    void reflectAutoHide(bool autoHide) override;
    [[nodiscard]] bool holdsPanelOut() const override;
    void openPage(Page page) override;
    void showHelpTopic(int context) override;
    // Only to a made dialog: a dialog made later asks the panel as it builds its pages.
    void showHotKeyStates() override;
    void editButtonWithFiles(int button, const std::vector<std::string>& paths) override;

private:
    Factory make_;
    std::unique_ptr<DialogLink> dialog_;
    std::optional<themes::ThemeInfo> theme_;
    std::optional<bool> helpFilePresent_;
};

}  // namespace dialog
