// The settings dialog `Tsettings`: a modeless form made once at start and shown and hidden
// as often as the user asks. This file holds its frame: the three zones, the page buttons and
// the notebook, the closing protocol of OK, Apply and Cancel (which makes the panel rebuild
// itself from the saved file), the keyboard menu, help, the open-file dialog shared by the
// pages, and the write-failure message. Each page lives in its own file pair.
#pragma once

#include <span>
#include <string>

#include "dialog/buttons_page.h"
#include "dialog/editor_page.h"
#include "dialog/information_page.h"
#include "dialog/interface_page.h"
#include "dialog/options_page.h"
#include "dialog/page_layout.h"
#include "links/dialog_link.h"
#include "links/panel_link.h"
#include "ui/application.h"
#include "ui/common_dialogs.h"
#include "ui/form.h"
#include "ui/main_menu.h"
#include "ui/timer.h"
#include "ui/widgets.h"

namespace dialog {

inline constexpr int kDialogClientWidth = 515;
inline constexpr int kDialogClientHeight = 325;
inline constexpr const char* kWriteFailureMessage =
    "Произошла ошибка во время записи параметров в файл настроек.\n"
    "Возможно отсутствует разрешение на запись в файл «QimPA.QiF»";
inline constexpr const char* kHelpMissingMessage =
    "Файл справки «QimPHELP.HLP» не найден.\n"
    "Убедитесь что он существует и хранится\n"
    "в каталоге программы, и попробуйте ещё раз...";

class Tsettings : public ui::Form, public DialogLink {
public:
    Tsettings(ui::Application& app, PanelLink& panel);
    ~Tsettings() override;
    // The frame's controls as they are laid out (see page_layout.h).
    [[nodiscard]] static std::span<const LayoutRow<Tsettings>> layout();

    // Zones, page buttons, closing buttons and the notebook.
    ui::GroupBox& z_sec;
    ui::GroupBox& z_tab;
    ui::GroupBox& z_ctr;
    ui::Notebook& tabber;
    ui::Button& b_opt;
    ui::Button& b_btn;
    ui::Button& b_skn;
    ui::Button& b_edt;
    ui::Button& b_inf;
    ui::Button& b_ok;
    ui::Button& b_save;
    ui::Button& b_cancel;

    // The keyboard menu: invisible items serving only their shortcuts.
    ui::MainMenu m_hk{"m_hk"};
    ui::MenuItem& m_ok;
    ui::MenuItem& m_save;
    ui::MenuItem& m_cancel;
    ui::MenuItem& m_help;
    ui::MenuItem& m_protect;

    ui::OpenDialog d_open;
    ui::ColorDialog d_color;
    ui::Timer t_help;

    // True while loadGeneralSettings fills the options page: handlers then write nothing to
    // the registry and do not move the panel. Only a `LoadingControls` scope changes it.
    [[nodiscard]] bool loadingControls() const { return loadingControls_; }
    // Sets `loadingControls` to `loading` for as long as it lives, and puts the former value
    // back as it ends, whatever ends it.
    class LoadingControls {
    public:
        explicit LoadingControls(Tsettings& dialog, bool loading = true)
            : flag_(dialog.loadingControls_), before_(dialog.loadingControls_) {
            flag_ = loading;
        }
        ~LoadingControls() { flag_ = before_; }
        LoadingControls(const LoadingControls&) = delete;
        LoadingControls& operator=(const LoadingControls&) = delete;

    private:
        bool& flag_;
        bool before_;
    };

    // The pages. Their controls are members of the pages.
    OptionsPage options;
    ButtonsPage buttons;
    InterfacePage skin;
    EditorPage editor;
    InformationPage information;

    [[nodiscard]] PanelLink& panel() const { return panel_; }

    void showPage(int page);
    void FormCreate();
    void FormShow();
    // After a change of the screen: the whole window back onto it, moved as little as that takes.
    void keepOnScreen();
    // The window's monitor changed its scale: laid out again at `dpi`, placed at the
    // suggested rectangle's corner.
    void scaleChanged(int dpi, const ui::Rect& suggested);
    void b_okClick();
    void b_saveClick();
    void b_cancelClick();
    void z_ctrDblClick();
    void m_helpClick();
    void t_helpTimer();

    // --- What the panel asks of the dialog ---
    void showActiveTheme(const themes::ThemeInfo& info) override;
    void showHelpLinks(bool helpFilePresent) override;
    void reflectSide(bool right) override;
    void reflectAutoHide(bool autoHide) override;
    [[nodiscard]] bool holdsPanelOut() const override { return visible(); }
    void openPage(Page page) override;
    void showHelpTopic(int context) override;
    void showHotKeyStates() override;
    void editButtonWithFiles(int button, const std::vector<std::string>& paths) override;

    void prepareOpenDialog(int use);
    void tabberPageChanged();
    // Opens the themes page of the maker's home site (also the information page's link).
    void w_sknClick();

    // Marks the options or the theme choice as changed.
    void markChanged() { b_save.setEnabled(true); }
    // The program folder with its trailing separator.
    [[nodiscard]] std::string programFolder() const;
    [[nodiscard]] std::string settingsPath() const;
    // The message of a failed write to the settings file.
    void showWriteFailure();
    // Opens an address through the shell with the verb "open".
    void openAddress(const std::string& address);

private:
    bool loadingControls_ = false;
    void buildFrame();
    // The client area of the frame's table at the form's scale.
    void fitClientArea();
    void saveAndRebuild();

    PanelLink& panel_;
    int helpBlinks_ = 0;  // ticks of t_help since F1 asked for the download link
};

}  // namespace dialog
