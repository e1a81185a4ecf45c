// vedaris-server: the server with its console window.
#include <QApplication>
#include <QSessionManager>

#include <csignal>

#include "console/main_window_model.h"
#include "gui/end_signals.h"
#include "gui/main_window.h"
#include "gui/qt_dialogs.h"
#include "gui/qt_timer_switch.h"
#include "host/clock.h"
#include "host/platform.h"
#include "host/random_source.h"
#include "host/server_host.h"
#include "host/single_instance.h"
#include "host/stdout_log_writer.h"

using namespace vedaris;

int main(int argc, char** argv) {
    // Log lines go to standard output from every thread; a reader that has gone must not end
    // the server, so writes to a closed pipe fail quietly instead of raising SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromStdString(std::string(kDesignedCaption)));
    QtDialogs dialogs;
    if (!platform::acquireSingleInstance("My_Vedaris_Server")) {
        dialogs.information("Программа уже запущена");
        return 0;
    }
    platform::raiseOpenFileLimit();
    // The tray keeps the program alive while the window is hidden; it ends when the window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    SystemClock clock;
    SystemRandom random;
    QtTimerSwitch startupTimer(10, true);
    QtTimerSwitch tick(1000, false);
    ServerHost host(platform::programDirectory(), clock, random, dialogs, tick);
    StdoutLogWriter stdoutWriter;
    host.log.addObserver(&stdoutWriter);

    MainWindowModel model(host, dialogs, startupTimer, tick);
    MainWindow window(model, host);
    dialogs.setParent(&window);
    QObject::connect(&startupTimer.timer(), &QTimer::timeout, &window, &MainWindow::onStartupTimer);
    QObject::connect(&tick.timer(), &QTimer::timeout, &window, &MainWindow::onTick);
    EndSignals endSignals;
    QObject::connect(&endSignals, &EndSignals::received, &window, &MainWindow::endSession);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.endSession(); });

    // Start-up runs before the window first shows, which then shows what start-up did.
    model.FormCreate();
    window.refresh();
    window.show();
    const int status = app.exec();
    host.log.removeObserver(&stdoutWriter);
    return status;
}
