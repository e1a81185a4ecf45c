/*
 * Builds the fixed-size main window with four tabs, of which only the server tab has content, and
 * a tray icon when the system offers a tray. Button clicks and timer handlers call the control or
 * window model first and then refresh, which rereads the caption, the button text, which indicator
 * shows and the games label. Minimizing hides to the tray when one exists. Closing asks the model,
 * and an accepted close ends the whole application.
 */
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "console/main_window_model.h"
#include "host/server_host.h"
#include "icons.h"
#include "log_view.h"

namespace vedaris {

namespace {

constexpr QSize kClientArea(881, 570);

QString q(const std::string& text) { return QString::fromStdString(text); }

// Both indicator labels are created at once; refresh keeps exactly one of them visible according
// to whether the server runs.
QLabel* indicator(bool running, const char* name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setPixmap(indicatorPicture(running));
    label->setToolTip(running ? QStringLiteral("Сервер работает") : QStringLiteral("Сервер остановлен"));
    return label;
}

}  // namespace

MainWindow::MainWindow(MainWindowModel& model, ServerHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      model_(model),
      host_(host) {
    setObjectName("Form1");
    setWindowIcon(programIcon());
    // With a fixed size and no maximize hint, the client area stays 881 by 570.
    setFixedSize(kClientArea);

    tabs_ = new QTabWidget;
    tabs_->setObjectName("sPageControl1");
    tabs_->addTab(buildServerTab(), QStringLiteral("Сервер"));
    tabs_->addTab(new QWidget, QStringLiteral("Редактор звонков"));
    tabs_->addTab(new QWidget, QStringLiteral("Пользователи"));
    tabs_->addTab(new QWidget, QStringLiteral("Настройки"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabs_);

    buildTray();
    // Centres the window on the primary screen's available area; with no screen it stays where it
    // was placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // refresh reads startStop_ and the labels, so it can run only after buildServerTab has created
    // them.
    refresh();
}

QWidget* MainWindow::buildServerTab() {
    auto* tab = new QWidget;
    startStop_ = new QPushButton;
    startStop_->setObjectName("sBitBtn1");
    startStop_->setMinimumWidth(96);
    connect(startStop_, &QPushButton::clicked, this, [this] {
        // The control picks start or stop from the button's current caption; refresh then shows
        // the new caption and indicator.
        host_.control.sBitBtn1Click();
        refresh();
    });
    stoppedIndicator_ = indicator(false, "sImage1");
    runningIndicator_ = indicator(true, "sImage2");
    auto* clearLog = new QPushButton(QStringLiteral("Очистить лог"));
    clearLog->setObjectName("sSpeedButton11");
    // Clearing goes through the log, whose observers, this tab's LogView among them, empty their
    // views.
    connect(clearLog, &QPushButton::clicked, this, [this] { host_.log.clear(); });

    auto* topBar = new QHBoxLayout;
    topBar->addWidget(stoppedIndicator_);
    topBar->addWidget(runningIndicator_);
    topBar->addWidget(startStop_);
    topBar->addStretch();
    topBar->addWidget(clearLog);

    gamesLabel_ = new QLabel;
    gamesLabel_->setObjectName("sLabel6");
    // LogView registers with host_.log in its constructor and unregisters in its destructor, so
    // that log must outlive the widget.
    log_ = new LogView(host_.log);

    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addLayout(topBar);
    layout->addWidget(gamesLabel_);
    layout->addWidget(log_, 1);
    return tab;
}

void MainWindow::buildTray() {
    // Without a tray tray_ stays null, which also turns off hide-on-minimize in changeEvent.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    tray_ = new QSystemTrayIcon(programIcon(), this);
    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("Открыть")), &QAction::triggered, this, &MainWindow::showFromTray);
    // The tray's close goes through closeEvent, so the model's close check still applies.
    connect(menu->addAction(QStringLiteral("Закрыть")), &QAction::triggered, this, &QWidget::close);
    tray_->setContextMenu(menu);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick) showFromTray();
    });
    tray_->show();
}

void MainWindow::refresh() {
    setWindowTitle(q(model_.caption()));
    startStop_->setText(q(host_.control.buttonCaption()));
    const bool running = host_.control.runningIndicatorShown();
    runningIndicator_->setVisible(running);
    stoppedIndicator_->setVisible(!running);
    gamesLabel_->setText(q(model_.gamesLabel()));
}

void MainWindow::endSession() {
    // close() still passes through closeEvent and FormCloseQuery, so the model must hear of the
    // session end first.
    model_.endSession();
    close();
}

void MainWindow::onStartupTimer() {
    // The window hides to the tray only when the model's startup handler returns true.
    if (model_.Timer1Timer()) hide();
}

void MainWindow::onTick() {
    // refresh follows the model's tick so the window shows this tick's state.
    model_.Timer2Timer();
    refresh();
}

void MainWindow::showFromTray() {
    showNormal();
    activateWindow();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Minimizing hides the window to the tray; the services keep running.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_ != nullptr)
        QTimer::singleShot(0, this, &QWidget::hide);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A refused close ignores the event and keeps both the window and the application running.
    if (!model_.FormCloseQuery()) return event->ignore();
    model_.FormClose();
    event->accept();
    // An accepted close ends the whole application, not only this window.
    QApplication::quit();
}

}  // namespace vedaris
