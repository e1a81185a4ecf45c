#pragma once

#include "console/dialogs.h"

class QWidget;

namespace vedaris {

// Message boxes. Where nobody can answer them (the offscreen platform of tests and headless
// machines) each message goes to standard error instead: information is dismissed at once and
// every question answered No.
class QtDialogs final : public Dialogs {
public:
    void setParent(QWidget* parent) { parent_ = parent; }

    void information(const std::string& text) override;
    void error(const std::string& text) override;
    bool question(const std::string& text, const std::string& caption) override;

private:
    QWidget* parent_ = nullptr;
};

}  // namespace vedaris
