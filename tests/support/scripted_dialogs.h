/*
 * Dialogs and a timer for tests, both keeping state in memory only. ScriptedDialogs records each
 * message as "kind: text", and each question as "question: caption: text", for tests to compare.
 * FakeTimer remembers only whether it was switched on.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/dialogs.h"
#include "host/timer_switch.h"

namespace vedaris::testing {

// Records every message and answers questions from a queue (No when it is empty).
class ScriptedDialogs final : public Dialogs {
public:
    void information(const std::string& text) override { shown.push_back("information: " + text); }
    void error(const std::string& text) override { shown.push_back("error: " + text); }
    bool question(const std::string& text, const std::string& caption) override {
        shown.push_back("question: " + caption + ": " + text);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        // Each answer is used once, in the order it was queued.
        return answer;
    }

    std::vector<std::string> shown;
    std::deque<bool> answers;
};

class FakeTimer final : public TimerSwitch {
public:
    void setEnabled(bool on) override { on_ = on; }
    bool enabled() const override { return on_; }

private:
    bool on_ = false;
};

}  // namespace vedaris::testing
