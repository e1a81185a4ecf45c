#pragma once

#include <QTimer>

#include "host/timer_switch.h"

namespace vedaris {

// A window timer the models switch on and off.
class QtTimerSwitch final : public TimerSwitch {
public:
    QtTimerSwitch(int intervalMs, bool singleShot) {
        timer_.setInterval(intervalMs);
        timer_.setSingleShot(singleShot);
    }
    void setEnabled(bool on) override { on ? timer_.start() : timer_.stop(); }
    bool enabled() const override { return timer_.isActive(); }
    QTimer& timer() { return timer_; }

private:
    QTimer timer_;
};

}  // namespace vedaris
