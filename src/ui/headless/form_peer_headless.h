// A form's window on the headless backend: plain recorded state (bounds, visibility,
// caption, region, layered style, the alpha values set, the rectangles invalidated) and the
// input a test sends to it, delivered through the same FormEvents calls a real window makes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gfx/bitmap.h"
#include "ui/backend.h"

namespace ui::headless {

class HeadlessBackend;

class HeadlessFormPeer final : public FormPeer {
public:
    // A window with a frame: a fixed single border and a caption bar, as the classic scheme
    // draws them.
    static constexpr int kFrameSide = 3;
    static constexpr int kFrameTop = 22;

    HeadlessFormPeer(HeadlessBackend& backend, FormEvents& events, const FormStyle& style, int handle);
    ~HeadlessFormPeer() override;

    // FormPeer
    void setBounds(const Rect& screenRect) override;
    void setClientSize(int width, int height) override;
    Rect bounds() override { return bounds_; }
    Rect clientRect() override;
    Point clientToScreen(Point client) override;
    void setVisible(bool visible) override;
    void setCaption(const std::string& caption) override { caption_ = caption; }
    void setRegion(const std::vector<Point>& polygon, int scale) override;
    bool layeredAvailable() override;
    void addLayeredStyle() override { layered_ = true; }
    void setAlpha(std::uint8_t alpha) override;
    void invalidate(const Rect& clientRect) override { invalidated_.push_back(clientRect); }
    void bringToFront() override;
    void setAcceptsFiles(bool accept) override { acceptsFiles_ = accept; }
    [[nodiscard]] bool acceptsFiles() const { return acceptsFiles_; }
    void setWatchesFileDrags(bool watch) override { watchesFileDrags_ = watch; }
    [[nodiscard]] bool watchesFileDrags() const { return watchesFileDrags_; }

    // What was recorded.
    [[nodiscard]] int handle() const { return handle_; }
    [[nodiscard]] const FormStyle& style() const { return style_; }
    [[nodiscard]] bool visible() const { return visible_; }
    [[nodiscard]] const std::string& caption() const { return caption_; }
    // The region's polygon in the form's own pixels, and the size of the blocks it is cut in.
    [[nodiscard]] const std::vector<Point>& region() const { return region_; }
    [[nodiscard]] int regionScale() const { return regionScale_; }
    // Whether a window pixel lies inside the region (every pixel does without one), as the
    // system fills a polygon: an own pixel is in when its centre lies inside the polygon by
    // the WINDING rule, and its whole block with it.
    [[nodiscard]] bool regionContains(Point window) const;
    [[nodiscard]] int regionChanges() const { return regionChanges_; }
    [[nodiscard]] bool layered() const { return layered_; }
    [[nodiscard]] const std::vector<std::uint8_t>& alphaHistory() const { return alphaHistory_; }
    [[nodiscard]] const std::vector<Rect>& invalidated() const { return invalidated_; }
    void clearInvalidated() { invalidated_.clear(); }
    // Forgets every recorded history (bounds, alpha values, invalidations), so that a long
    // run measures what the window holds rather than what the recorder kept of it.
    void clearHistory() {
        boundsHistory_.clear();
        alphaHistory_.clear();
        invalidated_.clear();
    }
    [[nodiscard]] int bringToFrontCount() const { return bringToFrontCount_; }
    // A window manager: given each place the program puts the window at, it answers with the
    // place the window really takes. As a real one, it answers a moment later: the window
    // takes its place, and the form learns of it, in settleWindowManager(), until the
    // manager has nothing more to answer.
    void setWindowManager(std::function<Rect(const Rect& asked)> manager) { manager_ = std::move(manager); }
    void settleWindowManager();
    // Another program (or the user) moves and sizes the window: it takes the place at once and
    // the form learns of it, as of a window manager's answer.
    void moveBySystem(const Rect& real);
    [[nodiscard]] const std::vector<Rect>& boundsHistory() const { return boundsHistory_; }
    // The window's rectangle at each moment it became visible: where it was first seen.
    [[nodiscard]] const std::vector<Rect>& shownAt() const { return shownAt_; }

    // The client area as the window would paint it now.
    [[nodiscard]] gfx::Bitmap paint();

    // Input, in client coordinates. An exception a handler raises goes where the backend's
    // exception handler sends it, as the real message loop does.
    void mouseMove(Point client, ShiftState shift = {});
    void mouseDown(MouseButton button, Point client, ShiftState shift = {});
    void mouseUp(MouseButton button, Point client, ShiftState shift = {});
    // A move to the point, a press and a release, as a user's click makes them.
    void click(Point client, MouseButton button = MouseButton::Left);
    // Press, release, the system's double-click message in place of the second press, release.
    void doubleClick(Point client);
    void mouseLeave();
    // The window's monitor changed its scale to `dpi` (set the screen's DPI first, as the
    // system has it by then); `suggested` is the rectangle the system proposes, by default
    // the window's own.
    void dpiChanged(int dpi, std::optional<Rect> suggested = std::nullopt);
    // The screen changed (set the screen's new size first, as the system has it by then).
    void displayChanged();
    bool closeQuery();
    // The close box or Alt+F4 reaching the window.
    void userCloses();
    bool keyDown(int virtualKey, ShiftState shift = {});
    // A typed character, as the platform's character message brings it; true when swallowed.
    bool keyPress(char32_t key);
    // Types each character of a UTF-8 text in turn.
    void type(const std::string& utf8);

private:
    template <typename F>
    void deliver(F&& f);

    HeadlessBackend& backend_;
    FormEvents& events_;
    FormStyle style_;
    int handle_;
    Rect bounds_;
    std::function<Rect(const Rect&)> manager_;
    std::optional<Rect> managerAnswer_;
    std::vector<Rect> boundsHistory_;
    std::vector<Rect> shownAt_;
    bool visible_ = false;
    bool acceptsFiles_ = false;
    bool watchesFileDrags_ = false;
    std::string caption_;
    std::vector<Point> region_;
    int regionScale_ = 1;
    int regionChanges_ = 0;
    bool layered_ = false;
    std::vector<std::uint8_t> alphaHistory_;
    std::vector<Rect> invalidated_;
    int bringToFrontCount_ = 0;
};

}  // namespace ui::headless
