// The headless message boxes: each box shown is recorded, and answered with the next answer
// the test scripted. A box nobody scripted is a test failure, since a real user would have
// had to answer it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ui/ports.h"

namespace ui::headless {

struct MessageBoxShown {
    std::string text;
    std::string caption;
    unsigned flags = 0;
    MessageResult answer = MessageResult::Ok;
};

class HeadlessMessageBoxes final : public MessageBoxes {
public:
    MessageResult show(const std::string& text, const std::string& caption, unsigned flags) override;

    void script(MessageResult answer) { answers_.push_back(answer); }
    [[nodiscard]] bool scriptEmpty() const { return answers_.empty(); }
    [[nodiscard]] const std::vector<MessageBoxShown>& shown() const { return shown_; }

private:
    std::deque<MessageResult> answers_;
    std::vector<MessageBoxShown> shown_;
};

}  // namespace ui::headless
