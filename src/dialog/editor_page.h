// The theme editor page ("РЕДАКТОР", notebook page "tab_edt"): a theme put together from seven
// bitmaps, the hide button placed and sized, the identification and note filled in, watched in
// a small preview of the panel's top, and saved as a theme file. An existing theme can be
// opened for editing. The editor never changes the panel's theme; a saved theme is applied
// through the interface page.
//
// The page is empty until the first new theme or open; from then on it holds a theme and
// `b_export` stays enabled, which is what the new-theme step takes as a theme not yet saved.
// The status line `p_load` shows "  OK" while the selected object has its bitmap and otherwise
// animates "  ФАЙЛ  НЕ  ЗАГРУЖЕН  " with one to three ">" through `t_load`.
#pragma once

#include <array>
#include <span>
#include <string>

#include "dialog/page_layout.h"
#include "themes/theme_file.h"
#include "ui/common_dialogs.h"
#include "ui/image_box.h"
#include "ui/text_label.h"
#include "ui/timer.h"
#include "ui/widgets.h"

namespace dialog {

class Tsettings;

inline constexpr const char* kNewThemeQuestion =
    "Предыдущая тема всё ещё не была сохранена.\nВы уверены, что хотите начать новую тему?";
inline constexpr const char* kCannotSaveYetText = "Сохранение сейчас невозможно.\nНЕ все изображения загружены.";
// The question before a save replaces files: the names, one a line, come between the two.
inline constexpr const char* kReplaceFilesQuestion = "Эти файлы в выбранном каталоге уже существуют и будут заменены:";
inline constexpr const char* kReplaceFilesQuestionEnd = "Заменить их?";
inline constexpr const char* kStatusLoaded = "  OK";
inline constexpr const char* kStatusNotLoaded = "  ФАЙЛ  НЕ  ЗАГРУЖЕН  ";
// What the platform says of a file that holds no bitmap.
inline constexpr const char* kNotABitmapText = "Bitmap image is not valid";

// The objects of `o_objects`, in list order: the texture, the button's three states and the
// hide button's three; the same order as the theme's seven bitmaps.
enum EditorObject : int {
    ObjectTexture = 0,
    ObjectButtonIdle = 1,
    ObjectButtonPressed = 3,
    ObjectHideIdle = 4,
    ObjectHidePressed = 6,
};

class EditorPage {
public:
    explicit EditorPage(Tsettings& dialog);
    // Lays the controls out on `page` and binds their handlers.
    void build(ui::NotebookPage& page);
    // The page's controls as they are laid out (see page_layout.h).
    [[nodiscard]] static std::span<const LayoutRow<EditorPage>> layout();
    [[nodiscard]] ui::NotebookPage& page() const { return *page_; }

    ui::GroupBox& z_actions;
    ui::Button& b_new;
    ui::Button& b_import;
    ui::Button& b_export;
    ui::GroupBox& z_objects;
    ui::ComboBox& o_objects;
    ui::BevelPanel& p_load;
    ui::Button& b_load;
    ui::TextLabel& s_a;
    ui::Edit& e_a;
    ui::UpDown& u_a;
    ui::TextLabel& t_a;
    ui::TextLabel& s_b;
    ui::Edit& e_b;
    ui::UpDown& u_b;
    ui::TextLabel& t_b;
    ui::TextLabel& s_x;
    ui::Edit& e_x;
    ui::UpDown& u_x;
    ui::TextLabel& t_x;
    ui::TextLabel& s_y;
    ui::Edit& e_y;
    ui::UpDown& u_y;
    ui::TextLabel& t_y;
    ui::GroupBox& z_about;
    ui::TextLabel& s_name;
    ui::Edit& e_name;
    ui::Edit& e_version;
    ui::TextLabel& s_author;
    ui::Edit& e_author;
    ui::TextLabel& s_mail;
    ui::Edit& e_mail;
    ui::TextLabel& s_web;
    ui::Edit& e_web;
    ui::TextLabel& s_ps;
    ui::Memo& e_ps;
    ui::GroupBox& z_preview;
    ui::BevelPanel& p_preview;
    // The preview, bottom to top: the texture (which is the editor's texture image itself),
    // one button, a sample icon on it, the hide button and the cover over the column's foot.
    ui::ImageBox& i_texture;
    ui::ImageBox& i_button;
    ui::ImageBox& i_icon;
    ui::ImageBox& i_hide;
    ui::ImageBox& i_cover;
    ui::SaveDialog d_save;
    ui::Timer t_load;

    void b_newClick();
    void b_importClick();
    void b_exportClick();
    void b_loadClick();
    void o_objectsChange();
    void t_loadTimer();
    void e_aChange();
    void e_bChange();
    void e_xChange();
    void e_yChange();

    // The editor's seven bitmaps in the theme's order (the texture's is the preview's), and
    // whether each has been loaded.
    [[nodiscard]] const gfx::Bitmap& image(int object) const;
    [[nodiscard]] bool loaded(int object) const { return loaded_.at(static_cast<std::size_t>(object)); }

private:
    // The new-theme step; false when the user kept the theme held.
    bool startNewTheme();
    void setImage(int object, const gfx::Bitmap& bitmap);
    // The theme as the fields and images hold it now, for the theme file's writer.
    [[nodiscard]] themes::ThemeEditorContent content() const;
    // Asks before a save of `theme` as `path` replaces files that exist, naming each; true
    // when none exists or the user agrees.
    [[nodiscard]] bool mayReplace(const std::string& path, const themes::ThemeEditorContent& theme);
    // Takes a theme read from a file: bitmaps and flags, then the fields in order.
    void takeOpenedTheme(const themes::ThemeEditorContent& opened, bool complete);
    void enableHideFields(bool enable);
    // The integer of a hide-button field; raises the platform's conversion error otherwise.
    [[nodiscard]] static int fieldValue(const std::string& text);
    [[nodiscard]] themes::ThemeFilePorts ports() const;

    Tsettings& dialog_;
    ui::NotebookPage* page_ = nullptr;
    std::array<gfx::Bitmap, themes::kSkinImageCount> hidden_;  // all but the texture
    std::array<bool, themes::kSkinImageCount> loaded_{};
    int loadSteps_ = 0;  // t_load's counter
};

}  // namespace dialog
