// The theme editor page's controls and handlers (see editor_page.h).
#include "dialog/editor_page.h"

#include <span>

#include "dialog/dialog_pictures.h"
#include "dialog/page_layout.h"
#include "dialog/settingz.h"
#include "gfx/bmp.h"
#include "ports/bitmap_file.h"
#include "settings/settings_file.h"
#include "themes/theme_apply.h"

namespace dialog {

namespace {

constexpr int kOpenThemeUse = 4;   // the shared open dialog, set up for theme files
constexpr int kOpenBitmapUse = 5;  // and for bitmaps

// The order is the object number: the combo's item index goes straight into `hidden_`, `loaded_`
// and `kSkinImageSlots`. The texture comes first, then the button's three states, then the hide
// button's three, so moving a name here would load pictures into the wrong slot.
constexpr const char* kObjectNames[themes::kSkinImageCount] = {
    "ТЕКСТУРА  ПАНЕЛИ",     "КНОПКА  (неактивная)", "КНОПКА  (активная)", "КНОПКА  (нажатая)",
    "СКРЬIТЬ (неактивная)", "СКРЬIТЬ (активная)",   "СКРЬIТЬ (нажатая)",
};

// The sample icon's see-through colour.
constexpr gfx::Pixel kSampleIconMask = gfx::rgb(255, 0, 255);

std::string cannotOpenText(const std::string& path) { return "Невозможно открыть файл «" + path + "»"; }

// A missing resource gives an empty bitmap, so the page still builds without it.
gfx::Bitmap resourcePicture(ui::Resources& resources, const char* name) {
    return themes::loadResourceBitmap(resources, name).value_or(gfx::Bitmap());
}

// The page's controls, in the order they are placed. The hide button's four fields each
// have a name, an edit with its up-down, and a meaning.
// clang-format off
constexpr LayoutRow<EditorPage> kLayout[] = {
    {QIM_CONTROL(z_actions), ControlKind::GroupBox, "", {4, 2, 180, 100}, 0, " д е й с т в и я "},
    {QIM_CONTROL(b_new), ControlKind::Button, "z_actions", {8, 14, 164, 25}, 1, "СОЗДАТЬ  НОВУЮ  ТЕМУ"},
    {QIM_CONTROL(b_import), ControlKind::Button, "z_actions", {8, 42, 164, 25}, 2, "ОТКРЬIТЬ  ТЕМУ"},
    {QIM_CONTROL(b_export), ControlKind::Button, "z_actions", {8, 70, 164, 25}, 3, "СОХРАНИТЬ  ТЕМУ"},

    {QIM_CONTROL(z_objects), ControlKind::GroupBox, "", {4, 104, 180, 134}, 0, " о б ъ е к т ы "},
    {QIM_CONTROL(o_objects), ControlKind::ComboBox, "z_objects", {8, 14, 164, 21}, 4},
    {QIM_CONTROL(p_load), ControlKind::Panel, "z_objects", {8, 38, 136, 19}, 0, ""},
    {QIM_CONTROL(b_load), ControlKind::Button, "z_objects", {146, 38, 26, 19}, 5, "..."},
    {QIM_CONTROL(s_a), ControlKind::Label, "z_objects", {8, 65, 22, 13}, 0, "A ="},
    {QIM_CONTROL(e_a), ControlKind::Edit, "z_objects", {30, 62, 34, 17}, 6, "10"},
    {QIM_CONTROL(u_a), ControlKind::UpDown, "z_objects", {64, 62, 15, 17}, 0, nullptr, nullptr, ui::TextAlign::Left,
     {0, 24, 1, 10}},
    {QIM_CONTROL(t_a), ControlKind::Label, "z_objects", {81, 65, 95, 13}, 0, " - ШИРИНА, пикс."},
    {QIM_CONTROL(s_b), ControlKind::Label, "z_objects", {8, 83, 22, 13}, 0, "B ="},
    {QIM_CONTROL(e_b), ControlKind::Edit, "z_objects", {30, 80, 34, 17}, 7, "10"},
    {QIM_CONTROL(u_b), ControlKind::UpDown, "z_objects", {64, 80, 15, 17}, 0, nullptr, nullptr, ui::TextAlign::Left,
     {0, 355, 1, 10}},
    {QIM_CONTROL(t_b), ControlKind::Label, "z_objects", {81, 83, 95, 13}, 0, " - ВЬIСОТА, пикс."},
    {QIM_CONTROL(s_x), ControlKind::Label, "z_objects", {8, 101, 22, 13}, 0, "X ="},
    {QIM_CONTROL(e_x), ControlKind::Edit, "z_objects", {30, 98, 34, 17}, 8, "7"},
    {QIM_CONTROL(u_x), ControlKind::UpDown, "z_objects", {64, 98, 15, 17}, 0, nullptr, nullptr, ui::TextAlign::Left,
     {0, 24, 1, 7}},
    {QIM_CONTROL(t_x), ControlKind::Label, "z_objects", {81, 101, 95, 13}, 0, " - по  оси  X, пикс."},
    {QIM_CONTROL(s_y), ControlKind::Label, "z_objects", {8, 119, 22, 13}, 0, "Y ="},
    {QIM_CONTROL(e_y), ControlKind::Edit, "z_objects", {30, 116, 34, 17}, 9, "16"},
    {QIM_CONTROL(u_y), ControlKind::UpDown, "z_objects", {64, 116, 15, 17}, 0, nullptr, nullptr, ui::TextAlign::Left,
     {0, 355, 1, 16}},
    {QIM_CONTROL(t_y), ControlKind::Label, "z_objects", {81, 119, 95, 13}, 0, " - по  оси  Y, пикс."},

    {QIM_CONTROL(z_about), ControlKind::GroupBox, "", {188, 2, 170, 236}, 0, " и н ф о р м а ц и я "},
    {QIM_CONTROL(s_name), ControlKind::Label, "z_about", {8, 16, 154, 13}, 0, "НАЗВАНИЕ:"},
    {QIM_CONTROL(e_name), ControlKind::Edit, "z_about", {8, 30, 110, 19}, 10},
    {QIM_CONTROL(e_version), ControlKind::Edit, "z_about", {120, 30, 42, 19}, 11},
    {QIM_CONTROL(s_author), ControlKind::Label, "z_about", {8, 54, 154, 13}, 0, "АВТОР:"},
    {QIM_CONTROL(e_author), ControlKind::Edit, "z_about", {8, 68, 154, 19}, 12},
    {QIM_CONTROL(s_mail), ControlKind::Label, "z_about", {8, 92, 154, 13}, 0, "E-MAiL:"},
    {QIM_CONTROL(e_mail), ControlKind::Edit, "z_about", {8, 106, 154, 19}, 13},
    {QIM_CONTROL(s_web), ControlKind::Label, "z_about", {8, 130, 154, 13}, 0, "WEB:"},
    {QIM_CONTROL(e_web), ControlKind::Edit, "z_about", {8, 144, 154, 19}, 14},
    {QIM_CONTROL(s_ps), ControlKind::Label, "z_about", {8, 168, 154, 13}, 0, "P. S. :"},
    {QIM_CONTROL(e_ps), ControlKind::Memo, "z_about", {8, 182, 154, 48}, 15},

    // The preview, in its own coordinates: a panel column's top 125 pixels, the texture (as
    // tall as the column) cut off at the preview's foot, and the rest lying on it.
    {QIM_CONTROL(z_preview), ControlKind::GroupBox, "", {362, 2, 140, 236}, 0, " в н е ш н и й    в и д "},
    {QIM_CONTROL(p_preview), ControlKind::Panel, "z_preview", {29, 18, 82, 125}, 0, ""},
    {QIM_CONTROL(i_texture), ControlKind::Image, "p_preview", {0, 0, 24, 355}, 0, nullptr, "p_preview"},
    {QIM_CONTROL(i_button), ControlKind::Image, "p_preview", {0, 27, 24, 20}, 0, nullptr, "i_texture"},
    {QIM_CONTROL(i_icon), ControlKind::Image, "p_preview", {4, 29, 16, 16}, 0, nullptr, "i_texture i_button"},
    {QIM_CONTROL(i_hide), ControlKind::Image, "p_preview", {7, 16, 10, 10}, 0, nullptr, "i_texture"},
    {QIM_CONTROL(i_cover), ControlKind::Image, "p_preview", {0, 113, 24, 12}, 0, nullptr, "i_texture"},
};
// clang-format on

}  // namespace

// Makes the controls and the timer but gives them no place, text or handler; `build()` does that
// and must run before the page is used.
EditorPage::EditorPage(Tsettings& dialog)
    : z_actions(dialog.create<ui::GroupBox>("z_actions")),
      b_new(dialog.create<ui::Button>("b_new")),
      b_import(dialog.create<ui::Button>("b_import")),
      b_export(dialog.create<ui::Button>("b_export")),
      z_objects(dialog.create<ui::GroupBox>("z_objects")),
      o_objects(dialog.create<ui::ComboBox>("o_objects")),
      p_load(dialog.create<ui::BevelPanel>("p_load")),
      b_load(dialog.create<ui::Button>("b_load")),
      s_a(dialog.create<ui::TextLabel>("s_a")),
      e_a(dialog.create<ui::Edit>("e_a")),
      u_a(dialog.create<ui::UpDown>("u_a")),
      t_a(dialog.create<ui::TextLabel>("t_a")),
      s_b(dialog.create<ui::TextLabel>("s_b")),
      e_b(dialog.create<ui::Edit>("e_b")),
      u_b(dialog.create<ui::UpDown>("u_b")),
      t_b(dialog.create<ui::TextLabel>("t_b")),
      s_x(dialog.create<ui::TextLabel>("s_x")),
      e_x(dialog.create<ui::Edit>("e_x")),
      u_x(dialog.create<ui::UpDown>("u_x")),
      t_x(dialog.create<ui::TextLabel>("t_x")),
      s_y(dialog.create<ui::TextLabel>("s_y")),
      e_y(dialog.create<ui::Edit>("e_y")),
      u_y(dialog.create<ui::UpDown>("u_y")),
      t_y(dialog.create<ui::TextLabel>("t_y")),
      z_about(dialog.create<ui::GroupBox>("z_about")),
      s_name(dialog.create<ui::TextLabel>("s_name")),
      e_name(dialog.create<ui::Edit>("e_name")),
      e_version(dialog.create<ui::Edit>("e_version")),
      s_author(dialog.create<ui::TextLabel>("s_author")),
      e_author(dialog.create<ui::Edit>("e_author")),
      s_mail(dialog.create<ui::TextLabel>("s_mail")),
      e_mail(dialog.create<ui::Edit>("e_mail")),
      s_web(dialog.create<ui::TextLabel>("s_web")),
      e_web(dialog.create<ui::Edit>("e_web")),
      s_ps(dialog.create<ui::TextLabel>("s_ps")),
      e_ps(dialog.create<ui::Memo>("e_ps")),
      z_preview(dialog.create<ui::GroupBox>("z_preview")),
      p_preview(dialog.create<ui::BevelPanel>("p_preview")),
      i_texture(dialog.create<ui::ImageBox>("i_texture")),
      i_button(dialog.create<ui::ImageBox>("i_button")),
      i_icon(dialog.create<ui::ImageBox>("i_icon")),
      i_hide(dialog.create<ui::ImageBox>("i_hide")),
      i_cover(dialog.create<ui::ImageBox>("i_cover")),
      d_save(dialog),
      t_load(dialog.application().platform().backend, "t_load", 250, false),
      dialog_(dialog) {}

std::span<const LayoutRow<EditorPage>> EditorPage::layout() { return kLayout; }

// The handlers are bound at the very end, after `placeLayout` has put the starting texts into the
// fields, so filling "10", "10", "7" and "16" cannot run `e_aChange` and its siblings on a
// half-built page.
void EditorPage::build(ui::NotebookPage& page) {
    page_ = &page;
    o_objects.setItems({std::begin(kObjectNames), std::end(kObjectNames)});
    // As many rows as there are objects, so the dropped list shows every object without scrolling.
    o_objects.setDropDownCount(static_cast<int>(themes::kSkinImageCount));
    o_objects.setItemIndex(ObjectTexture);
    o_objects.setEnabled(false);
    p_load.setBevels(ui::Bevel::Lowered, ui::Bevel::None);
    p_load.setAlignment(ui::TextAlign::Left);
    p_preview.setBevels(ui::Bevel::None, ui::Bevel::None);
    placeLayout(*this, &page, layout());
    // The preview's pictures make one look: at a scale they are enlarged together.
    for (ui::ImageBox* picture : {&i_texture, &i_button, &i_icon, &i_hide, &i_cover})
        picture->setComposedIn(&p_preview);
    // The page starts with no theme: saving, loading and the text fields stay off until
    // `startNewTheme` turns them on. The enabled state of `b_export` also serves as the mark that
    // a theme is held, so changing it elsewhere would change when the new-theme question is asked.
    b_export.setEnabled(false);
    b_load.setEnabled(false);
    enableHideFields(false);
    // The memo is cast to its base because the braced list needs one pointer type for all its
    // items.
    for (ui::Edit* field : {&e_name, &e_version, &e_author, &e_mail, &e_web, static_cast<ui::Edit*>(&e_ps)}) {
        field->setEnabled(false);
    }

    ui::Resources& resources = dialog_.platform().resources;
    i_icon.setPicture(resourcePicture(resources, "SAMPLE"));
    i_icon.setMaskColor(kSampleIconMask);
    i_cover.setPicture(dialogPicture(dialog_.platform(), "COVER"));

    d_save.title = "Укажите куда сохранить тему…";
    d_save.filter = "Файлы темы Qim программ|*.qsf";
    d_save.defaultExt = "qsf";
    d_save.fileName = "skin.qsf";
    // A theme is more than its file: the page asks itself, naming every file it would replace.
    d_save.overwritePrompt = false;
    d_save.pathMustExist = true;

    b_new.onClick = [this](ui::Control&) { b_newClick(); };
    b_import.onClick = [this](ui::Control&) { b_importClick(); };
    b_export.onClick = [this](ui::Control&) { b_exportClick(); };
    b_load.onClick = [this](ui::Control&) { b_loadClick(); };
    o_objects.onChange = [this](ui::Control&) { o_objectsChange(); };
    t_load.onTimer = [this](ui::Timer&) { t_loadTimer(); };
    e_a.onChange = [this](ui::Control&) { e_aChange(); };
    e_b.onChange = [this](ui::Control&) { e_bChange(); };
    e_x.onChange = [this](ui::Control&) { e_xChange(); };
    e_y.onChange = [this](ui::Control&) { e_yChange(); };
}

// The texture is kept in its preview control and the other six pictures in `hidden_`, because the
// preview has one control for three button states and one for three hide states. A negative number
// other than the texture's turns into a huge index, which `at` refuses with an exception.
const gfx::Bitmap& EditorPage::image(int object) const {
    if (object == ObjectTexture) return i_texture.picture();
    return hidden_.at(static_cast<std::size_t>(object));
}

// Stores the picture and nothing more. The caller must also set `loaded_`, and for a button or
// hide picture must refresh the preview, which `o_objectsChange` does for the chosen object.
void EditorPage::setImage(int object, const gfx::Bitmap& bitmap) {
    if (object == ObjectTexture) {
        i_texture.setPicture(bitmap);
    } else {
        hidden_.at(static_cast<std::size_t>(object)) = bitmap;
    }
}

// Edits and their up-downs go on and off together, so a disabled number cannot be changed through
// its arrows.
void EditorPage::enableHideFields(bool enable) {
    for (ui::WindowedControl* c : {static_cast<ui::WindowedControl*>(&e_a), static_cast<ui::WindowedControl*>(&u_a),
                                   static_cast<ui::WindowedControl*>(&e_b), static_cast<ui::WindowedControl*>(&u_b),
                                   static_cast<ui::WindowedControl*>(&e_x), static_cast<ui::WindowedControl*>(&u_x),
                                   static_cast<ui::WindowedControl*>(&e_y), static_cast<ui::WindowedControl*>(&u_y)}) {
        c->setEnabled(enable);
    }
}

// Returns false with nothing changed when the user keeps the held theme. The question is asked
// when `b_export` is enabled, which means a theme is already open; the first theme starts without
// it. "No" is the default button, and any answer but Yes counts as a No.
bool EditorPage::startNewTheme() {
    if (b_export.enabled() &&
        dialog_.platform().messages.show(kNewThemeQuestion, "", ui::kMbYesNo | ui::kMbDefButton2 | ui::kMbTopmost,
                                         &dialog_) != ui::MessageResult::Yes) {
        return false;
    }
    e_name.setText("новая тема");
    e_version.setText("1.0");
    e_author.setText("неизвестный");
    e_mail.setText("");
    e_web.setText("");
    e_ps.clear();
    // The preview's button and hide pictures are cleared separately from `hidden_`: they are set
    // from it when an object is chosen, and would otherwise go on showing the old theme.
    i_texture.clearPicture();
    i_button.clearPicture();
    i_hide.clearPicture();
    for (gfx::Bitmap& hidden : hidden_) hidden = gfx::Bitmap();
    // With the marks cleared, `b_exportClick` refuses to save until every object has a picture
    // again.
    loaded_.fill(false);
    b_export.setEnabled(true);
    for (ui::Edit* field : {&e_name, &e_version, &e_author, &e_mail, &e_web, static_cast<ui::Edit*>(&e_ps)}) {
        field->setEnabled(true);
    }
    b_load.setEnabled(true);
    o_objects.setEnabled(true);
    o_objects.setItemIndex(ObjectTexture);
    // Called directly so that the status caption and the hide fields match the cleared theme: the
    // texture is chosen and not loaded, so the hide fields go off and the waiting caption starts.
    o_objectsChange();
    return true;
}

// The answer is not needed here, since a No leaves the held theme as it was and there is nothing
// more to do.
void EditorPage::b_newClick() {
    b_new.setEnabled(false);
    b_new.setEnabled(true);
    (void)startNewTheme();
}

// The file is chosen before the new-theme question, so cancelling the open dialog costs the held
// theme nothing.
void EditorPage::b_importClick() {
    b_import.setEnabled(false);
    b_import.setEnabled(true);
    dialog_.prepareOpenDialog(kOpenThemeUse);
    if (!dialog_.d_open.execute()) return;
    // A No to the new-theme question keeps the theme the editor holds, so the open ends.
    if (!startNewTheme()) return;
    themes::ThemeEditorContent opened;
    const bool complete =
        themes::readThemeFile(ports(), dialog_.d_open.fileName, themes::ThemeReadMode::Editor, false, nullptr, &opened);
    // Also called when the reading was not complete, because the pictures that did load are still
    // worth showing.
    takeOpenedTheme(opened, complete);
    // `startNewTheme` left the waiting caption running for the texture; this stops it if the
    // opened theme brought one.
    o_objectsChange();
}

// Takes pictures even from an incomplete reading, but texts and numbers only from a complete one.
// If only the texture and the idle button were read, those two are stored and marked as loaded,
// while the name stays "новая тема" from `startNewTheme`.
void EditorPage::takeOpenedTheme(const themes::ThemeEditorContent& opened, bool complete) {
    for (std::size_t i = 0; i < themes::kSkinImageCount; ++i) {
        if (!opened.loaded[i]) continue;
        // The slot table holds pointers to members, so the object number picks the matching bitmap
        // field of `images`; `content()` uses the same table the other way.
        setImage(static_cast<int>(i), opened.images.*themes::kSkinImageSlots[i].image);
        loaded_[i] = true;
    }
    if (!complete) return;
    // The chosen object is the texture at this point, and `o_objectsChange` leaves the button and
    // hide pictures alone for it, so the idle states are put into the preview here.
    i_button.setPicture(hidden_[ObjectButtonIdle]);
    i_hide.setPicture(hidden_[ObjectHideIdle]);
    e_name.setText(opened.name);
    e_version.setText(opened.version);
    e_author.setText(opened.author);
    e_mail.setText(opened.mail);
    e_web.setText(opened.web);
    e_ps.setText(opened.note);
    // Each field is checked before it is shown: a value that is no number is reported and ends
    // the open there, the field and those after it keeping what they showed.
    const std::pair<ui::Edit*, const std::string*> hideFields[] = {
        {&e_a, &opened.a}, {&e_b, &opened.b}, {&e_x, &opened.x}, {&e_y, &opened.y}};
    // With A "12" and B "abc", `e_a` gets 12, then `fieldValue` throws, and `e_b`, `e_x` and `e_y`
    // keep their old text.
    for (const auto& [edit, text] : hideFields) {
        (void)fieldValue(*text);
        edit->setText(*text);
    }
}

void EditorPage::b_loadClick() {
    b_load.setEnabled(false);
    b_load.setEnabled(true);
    dialog_.prepareOpenDialog(kOpenBitmapUse);
    if (!dialog_.d_open.execute()) return;
    const std::string& path = dialog_.d_open.fileName;
    ui::BitmapFile file = ui::readBitmapFile(dialog_.platform().files, path, gfx::kThemeBitmapBudget);
    // Two failures with their own messages: a file that could not be read, and one that was read
    // but gave no bitmap. Both throw before anything is stored, so the object keeps its earlier
    // picture and mark.
    if (!file.readable) throw ui::Error(cannotOpenText(path));
    if (!file.bitmap) throw ui::Error(kNotABitmapText);
    const int object = o_objects.itemIndex();
    // The index is negative when nothing is chosen; there is no slot to fill then, and `setImage`
    // and `at` must not see such a number.
    if (object < 0) return;
    setImage(object, *file.bitmap);
    loaded_.at(static_cast<std::size_t>(object)) = true;
    // Puts the new picture into the preview if it is a button or hide state, and changes the
    // caption to loaded.
    o_objectsChange();
}

// Brings the page in line with the chosen object: its fields, its preview picture and its caption.
// It is also run after each change to the pictures, so it must work when the choice itself has not
// changed.
void EditorPage::o_objectsChange() {
    const int object = o_objects.itemIndex();
    // The hide states come after the pressed button in the numbering, so this is true for them
    // alone. A negative index turns the fields off, leaves the preview as it is and ends in the
    // waiting caption below.
    enableHideFields(object > ObjectButtonPressed);
    if (object >= ObjectButtonIdle && object <= ObjectButtonPressed) {
        i_button.setPicture(hidden_[static_cast<std::size_t>(object)]);
    } else if (object >= ObjectHideIdle && object <= ObjectHidePressed) {
        i_hide.setPicture(hidden_[static_cast<std::size_t>(object)]);
    }
    if (object >= 0 && loaded_.at(static_cast<std::size_t>(object))) {
        // The timer must stop first, or its next tick would write the not-loaded caption over this
        // one.
        t_load.setEnabled(false);
        p_load.setCaption(kStatusLoaded);
        return;
    }
    // The count starts anew and the first step is run by hand, so the caption appears at once and
    // not after the timer's first wait.
    loadSteps_ = 0;
    t_load.setEnabled(true);
    t_loadTimer();
}

// One step of the waiting caption. Steps 1, 2 and 3 add one, two and three ">" to the text, steps
// 4 and 5 show it bare, and step 5 sets the count back to 0 so that the next tick is step 1 again.
void EditorPage::t_loadTimer() {
    ++loadSteps_;
    std::string status = kStatusNotLoaded;
    if (loadSteps_ <= 3) status.append(static_cast<std::size_t>(loadSteps_), '>');
    if (loadSteps_ == 5) loadSteps_ = 0;
    p_load.setCaption(status);
}

// Throws `ui::Error` on text that is no whole number, which lets a caller use it purely as a check
// and drop the value, as `takeOpenedTheme` does. No range is applied here; the limits in the
// layout belong to the up-downs.
int EditorPage::fieldValue(const std::string& text) {
    const std::optional<int> value = settings::parseInteger(text);
    if (!value) throw ui::Error("'" + text + "' is not a valid integer value");
    return *value;
}

// Replaces the width and keeps the other three sides, working in the preview panel's own
// coordinates. From the starting {7, 16, 10, 10}, typing 12 gives {7, 16, 12, 10}. The text is
// parsed before `place` is called, so a bad value throws and leaves the picture where it was.
void EditorPage::e_aChange() {
    const ui::Rect local = i_hide.localBounds();
    i_hide.place(&p_preview, {local.left, local.top, fieldValue(e_a.text()), local.height});
}

// The same for the height: 12 here turns {7, 16, 10, 10} into {7, 16, 10, 12}.
void EditorPage::e_bChange() {
    const ui::Rect local = i_hide.localBounds();
    i_hide.place(&p_preview, {local.left, local.top, local.width, fieldValue(e_b.text())});
}

// X is the distance from the left edge of `p_preview`, so it moves the picture without resizing
// it.
void EditorPage::e_xChange() {
    const ui::Rect local = i_hide.localBounds();
    i_hide.place(&p_preview, {fieldValue(e_x.text()), local.top, local.width, local.height});
}

// Y is counted from the top of `p_preview`. The preview shows the column's top 125 pixels, so a
// larger Y puts the picture below what can be seen, although the up-down goes to 355.
void EditorPage::e_yChange() {
    const ui::Rect local = i_hide.localBounds();
    i_hide.place(&p_preview, {local.left, fieldValue(e_y.text()), local.width, local.height});
}

// Gathers the theme from the controls, the reverse of `takeOpenedTheme`. The hide button's four
// values travel as text in both directions.
themes::ThemeEditorContent EditorPage::content() const {
    themes::ThemeEditorContent theme;
    theme.name = e_name.text();
    theme.version = e_version.text();
    theme.author = e_author.text();
    theme.mail = e_mail.text();
    theme.web = e_web.text();
    theme.note = e_ps.text();
    theme.a = e_a.text();
    theme.b = e_b.text();
    theme.x = e_x.text();
    theme.y = e_y.text();
    for (std::size_t i = 0; i < themes::kSkinImageCount; ++i) {
        // Read through `image()`, so the button and hide pictures come from `hidden_`; the preview
        // controls hold just one state of each.
        theme.images.*themes::kSkinImageSlots[i].image = image(static_cast<int>(i));
    }
    theme.loaded = loaded_;
    return theme;
}

void EditorPage::b_exportClick() {
    b_export.setEnabled(false);
    b_export.setEnabled(true);
    // One missing picture is enough to refuse: the theme can be saved only when every object is
    // loaded.
    for (bool isLoaded : loaded_) {
        if (!isLoaded) {
            (void)dialog_.platform().messages.show(kCannotSaveYetText, "", ui::kMbOk | ui::kMbTopmost, &dialog_);
            return;
        }
    }
    // Gathered once, before the loop, so the files named in the question and the files written
    // come from the same content.
    const themes::ThemeEditorContent theme = content();
    // A No to the question goes back to the save dialog, as the dialog's own question would.
    do {
        // Cancelling the save dialog is the way out of the loop, and nothing has been written by
        // then.
        if (!d_save.execute()) return;
    } while (!mayReplace(d_save.fileName, theme));
    themes::writeThemeFile(ports(), d_save.fileName, theme);
}

// Names every existing file the save would replace, in a single question. Returns true at once
// when there is none, and otherwise only on a Yes; any other answer sends `b_exportClick` back to
// the save dialog.
bool EditorPage::mayReplace(const std::string& path, const themes::ThemeEditorContent& theme) {
    ui::Platform& platform = dialog_.platform();
    std::string names;
    for (const std::string& file : themes::themeSaveFiles(path, theme)) {
        if (!platform.files.exists(file)) continue;
        // Cuts the folder off so that the question lists bare names. In "C:\themes\skin.qsf" the
        // last separator is at 9 and the name is "skin.qsf"; the colon covers "C:skin.qsf", and a
        // path with no separator is shown whole.
        const std::size_t slash = file.find_last_of("\\/:");
        names += "\n" + (slash == std::string::npos ? file : file.substr(slash + 1));
    }
    if (names.empty()) return true;
    const std::string question = std::string(kReplaceFilesQuestion) + "\n" + names + "\n\n" + kReplaceFilesQuestionEnd;
    // "No" is the default button, so a hasty Enter does not overwrite files.
    return platform.messages.show(question, "", ui::kMbYesNo | ui::kMbDefButton2 | ui::kMbTopmost, &dialog_) ==
           ui::MessageResult::Yes;
}

// Built anew for each call from the platform's services, with the dialog passed along just as the
// page passes it to its own messages.
themes::ThemeFilePorts EditorPage::ports() const {
    ui::Platform& platform = dialog_.platform();
    return {platform.files, platform.codec, platform.messages, &dialog_};
}

}  // namespace dialog
