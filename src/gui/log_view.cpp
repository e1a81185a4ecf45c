/*
 * Shows the server log in a read-only, unwrapped, fixed-font text box. It copies the lines logged
 * so far, then registers as a log observer and replays later appends and clears on the widget's
 * own thread.
 */
#include "log_view.h"

#include <QFontDatabase>
#include <QMetaObject>

namespace vedaris {

LogView::LogView(ServerLog& log, QWidget* parent) : QPlainTextEdit(parent), log_(log) {
    setObjectName("sMemo1");
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const auto& line : log_.lines()) appendPlainText(QString::fromStdString(line));
    log_.addObserver(this);
}

LogView::~LogView() { log_.removeObserver(this); }

void LogView::lineAppended(const std::string& line) {
    // The line is converted on the logging thread and the append is queued, so only the widget's
    // thread touches the text; queued calls run in posting order.
    QMetaObject::invokeMethod(this, [this, text = QString::fromStdString(line)] { appendPlainText(text); },
                              Qt::QueuedConnection);
}

void LogView::cleared() {
    QMetaObject::invokeMethod(this, [this] { clear(); }, Qt::QueuedConnection);
}

}  // namespace vedaris
