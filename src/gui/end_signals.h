#pragma once

#include <QObject>

class QSocketNotifier;

namespace vedaris {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the window's thread: the end of the
// session for a service manager or a terminal.
class EndSignals final : public QObject {
    Q_OBJECT

public:
    explicit EndSignals(QObject* parent = nullptr);

signals:
    void received();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vedaris
