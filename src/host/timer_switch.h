#pragma once

namespace vedaris {

// A timer of the window that the host switches on and off (the periodic tick).
class TimerSwitch {
public:
    virtual ~TimerSwitch() = default;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
};

}  // namespace vedaris
