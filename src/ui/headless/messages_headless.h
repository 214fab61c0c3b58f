// The headless message boxes: each box shown is recorded, and answered with the next answer
// the test scripted. A box nobody scripted is a test failure, since a real user would have
// had to answer it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ports/ports.h"

namespace ui::headless {

struct MessageBoxShown {
    std::string text;
    std::string caption;
    unsigned flags = 0;
    const Form* owner = nullptr;  // the window the box was modal to
    MessageResult answer = MessageResult::Ok;
};

class HeadlessMessageBoxes final : public MessageBoxes {
public:
    MessageResult show(const std::string& text, const std::string& caption, unsigned flags, Form* owner) override;

    void script(MessageResult answer) { answers_.push_back(answer); }
    // Runs once while the next box is open, before it is answered: what the box's own
    // message loop delivers meanwhile (queued hot-key presses, timers).
    void whileNextOpen(std::function<void()> action) { whileOpen_ = std::move(action); }
    [[nodiscard]] bool scriptEmpty() const { return answers_.empty(); }
    [[nodiscard]] const std::vector<MessageBoxShown>& shown() const { return shown_; }

private:
    std::deque<MessageResult> answers_;
    std::function<void()> whileOpen_;
    std::vector<MessageBoxShown> shown_;
};

}  // namespace ui::headless
