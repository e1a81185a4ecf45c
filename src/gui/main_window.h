#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;

namespace vedaris {

class LogView;
class MainWindowModel;
struct ServerHost;

// The main window: the four tabs, the "Сервер" tab with the start/stop button, the indicators,
// the games label and the log, and the tray icon. Every rule lives in the models it shows.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    MainWindow(MainWindowModel& model, ServerHost& host, QWidget* parent = nullptr);

    // Shows what the models hold now.
    void refresh();

    // Closes without the question: the operating-system session is ending.
    void endSession();

    // Handlers of the two window timers.
    void onStartupTimer();
    void onTick();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildServerTab();
    void buildTray();
    void showFromTray();

    MainWindowModel& model_;
    ServerHost& host_;
    QTabWidget* tabs_ = nullptr;
    QPushButton* startStop_ = nullptr;
    QLabel* stoppedIndicator_ = nullptr;
    QLabel* runningIndicator_ = nullptr;
    QLabel* gamesLabel_ = nullptr;
    LogView* log_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;
};

}  // namespace vedaris
