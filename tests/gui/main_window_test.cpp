/*
 * Builds the real main window over a throwaway program folder, with a fake clock, scripted random
 * numbers, scripted dialogs and Qt timers, and drives it through widgets found by object name.
 * Each slot makes its own Fixture, which writes setting.ini with fresh TCP and HTTP ports. The
 * window must exist before model.FormCreate starts the servers, and refresh then copies the
 * model's state into the widgets. Tests that check visibility show the window first, because Qt
 * reports children of a hidden window as not visible.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "console/main_window_model.h"
#include "gui/main_window.h"
#include "gui/qt_timer_switch.h"
#include "host/server_host.h"
#include "support/fake_clock.h"
#include "support/program_files.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_random.h"
#include "support/tcp_client.h"
#include "support/temp_dir.h"

namespace vedaris {

// The real main window over a temporary program directory, driven through its widgets.
class MainWindowTest : public QObject {
    Q_OBJECT

    struct Fixture {
        explicit Fixture(const std::string& organization = "Школа №1") {
            // The constructor body runs after every member is built, so the ports exist by now.
            testing::writeTestSettings(dir.path(), tcpPort, httpPort, organization);
        }
        void open() {
            window = std::make_unique<MainWindow>(model, host);
            model.FormCreate();
            // Needed after FormCreate, because the widgets show the model's state only once
            // refreshed.
            window->refresh();
        }
        template <typename T>
        T* find(const char* name) {
            return window->findChild<T*>(name);
        }
        // The server log view; later tests poll it with QTRY_VERIFY because log lines arrive
        // asynchronously.
        QString logText() { return find<QPlainTextEdit>("sMemo1")->toPlainText(); }

        testing::TempDir dir;
        std::uint16_t tcpPort = testing::freePort();
        std::uint16_t httpPort = testing::freePort();
        testing::FakeClock clock;
        testing::ScriptedRandom random;
        testing::ScriptedDialogs dialogs;
        QtTimerSwitch startupTimer{10, true};
        QtTimerSwitch tick{1000, false};
        // Member order matters: host takes dir, clock, random, dialogs and tick by reference, so
        // they must be declared above it.
        ServerHost host{dir.path(), clock, random, dialogs, tick};
        MainWindowModel model{host, dialogs, startupTimer, tick};
        std::unique_ptr<MainWindow> window;
    };

private slots:
    void captionTabsAndSize() {
        Fixture f;
        f.open();
        QCOMPARE(f.window->windowTitle(), QString::fromUtf8("C\u0435рвер \"Ведарис\" v. 2.0.1 - Школа №1"));
        QVERIFY(f.window->windowTitle().startsWith(QChar('C')));  // a Latin capital C
        auto* tabs = f.find<QTabWidget>("sPageControl1");
        QCOMPARE(tabs->count(), 4);
        const char* titles[] = {"Сервер", "Редактор звонков", "Пользователи", "Настройки"};
        for (int i = 0; i < 4; ++i) QCOMPARE(tabs->tabText(i), QString::fromUtf8(titles[i]));
        QCOMPARE(tabs->currentIndex(), 0);
        // The window has a fixed 881×570 size and no maximize button.
        QCOMPARE(f.window->size(), QSize(881, 570));
        QVERIFY(!(f.window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(f.find<QPlainTextEdit>("sMemo1")->isReadOnly());
    }

    void emptyOrganizationLeavesTheDash() {
        Fixture f("");
        f.open();
        // With an empty organization the caption still ends in " - ".
        QVERIFY(f.window->windowTitle().endsWith(" - "));
    }

    void startStopAndTheGamesLabel() {
        Fixture f;
        f.window = std::make_unique<MainWindow>(f.model, f.host);
        // Shown before start-up so the labels can be checked in their stopped state and isVisible
        // works on the images.
        f.window->show();
        auto* button = f.find<QPushButton>("sBitBtn1");
        QCOMPARE(button->text(), QString::fromUtf8("Пуск"));
        QCOMPARE(f.find<QLabel>("sLabel6")->text(), QString::fromUtf8("Игр"));
        f.model.FormCreate();
        f.window->refresh();

        QCOMPARE(button->text(), QString::fromUtf8("Стоп"));
        QVERIFY(f.find<QLabel>("sImage2")->isVisible());
        QVERIFY(!f.find<QLabel>("sImage1")->isVisible());
        // After a successful start-up the one-second tick is on.
        QVERIFY(f.tick.enabled());
        QTRY_VERIFY(f.logText().contains(QString::fromUtf8(": запуск HTTP сервера ...")));

        f.window->onTick();
        // onTick fills the games label with a count; with no clients it reads "0 игр активно".
        QCOMPARE(f.find<QLabel>("sLabel6")->text(), QString::fromUtf8("0 игр активно"));

        // The same button stops both servers and switches the tick off.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QString::fromUtf8("Пуск"));
        QVERIFY(f.find<QLabel>("sImage1")->isVisible());
        QVERIFY(!f.find<QLabel>("sImage2")->isVisible());
        QVERIFY(!f.tick.enabled());
        QTRY_VERIFY(f.logText().contains(QString::fromUtf8(": HTTP сервер остановлен")));

        // This button empties the log view.
        QTest::mouseClick(f.find<QPushButton>("sSpeedButton11"), Qt::LeftButton);
        QTRY_VERIFY(f.logText().isEmpty());
    }

    void failedStartShowsStopped() {
        Fixture f;
        boost::asio::io_context io;
        // The acceptor only holds the HTTP port so the server cannot bind it; the io_context is
        // never run.
        boost::asio::ip::tcp::acceptor holder(io, {boost::asio::ip::tcp::v4(), f.httpPort});
        f.window = std::make_unique<MainWindow>(f.model, f.host);
        f.window->show();
        f.model.FormCreate();
        f.window->refresh();
        QCOMPARE(f.find<QPushButton>("sBitBtn1")->text(), QString::fromUtf8("Пуск"));
        QVERIFY(f.find<QLabel>("sImage1")->isVisible());
        QTRY_VERIFY(f.logText().contains(QString::fromUtf8(": ошибка при попытке запустить HTTP сервер")));
        // The end of start-up switches the tick on whatever the outcome.
        QVERIFY(f.tick.enabled());
    }

    void closingAsksAndNoKeepsRunning() {
        Fixture f;
        f.open();
        // One scripted No; when the queue is empty ScriptedDialogs also answers No.
        f.dialogs.answers = {false};
        QVERIFY(!f.window->close());
        QCOMPARE(f.dialogs.shown.back(), std::string("question: Внимание!: Закрыть приложение?"));
        QVERIFY(f.host.tcp.running());

        f.dialogs.shown.clear();
        // endSession shuts both servers down with no question asked.
        f.window->endSession();  // no question at the end of the session
        QVERIFY(f.dialogs.shown.empty());
        QVERIFY(!f.host.tcp.running());
        QVERIFY(!f.host.http.running());
    }

    void startupTimerHidesWhenSet() {
        Fixture f;
        Settings s = f.host.settings.settings();
        f.open();
        // writeTestSettings leaves CheckBox[12] off, so the first startup timer call does not hide
        // the window.
        QVERIFY(!f.model.Timer1Timer());
        s = f.host.settings.settings();
        s.CheckBox[12] = true;
        f.host.settings.set(s);
        f.window->show();
        // With CheckBox[12] set, the startup timer hides the window and switches itself off.
        f.window->onStartupTimer();
        QVERIFY(!f.window->isVisible());
        QVERIFY(!f.startupTimer.enabled());
    }
};

}  // namespace vedaris

// QTEST_MAIN provides main and runs every private slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(vedaris::MainWindowTest)
#include "main_window_test.moc"
