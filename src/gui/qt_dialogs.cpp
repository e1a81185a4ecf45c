/*
 * Shows information, error and yes/no boxes over the set parent, titled with the application's
 * display name, or with their own caption for questions. On the offscreen or minimal platform each
 * message is written to standard error instead.
 */
#include "qt_dialogs.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace vedaris {

namespace {

bool nobodyToAnswer() {
    const QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

void toStandardError(const std::string& kind, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", kind.c_str(), text.c_str());
    // Flushed at once, so each message shows even if the process ends right after.
    std::fflush(stderr);
}

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void QtDialogs::information(const std::string& text) {
    if (nobodyToAnswer()) return toStandardError("information", text);
    QMessageBox::information(parent_, QGuiApplication::applicationDisplayName(), q(text));
}

void QtDialogs::error(const std::string& text) {
    if (nobodyToAnswer()) return toStandardError("error", text);
    QMessageBox::critical(parent_, QGuiApplication::applicationDisplayName(), q(text));
}

bool QtDialogs::question(const std::string& text, const std::string& caption) {
    if (nobodyToAnswer()) {
        // Example: caption "Exit" and text "Stop?" print "question: Exit Stop? -> No".
        toStandardError("question", caption + " " + text + " -> No");
        return false;
    }
    return QMessageBox::question(parent_, q(caption), q(text), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

}  // namespace vedaris
