#include <QtTest>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "app/AppSetup.h"
#include "app/LaunchEnvironment.h"
#include "toolkit/UserFiles.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ProgramState.h"
#include "outreach/core/SettingsStore.h"
#include "app/StartApplication.h"
#include "tests/support/UrlRecorder.h"
#include "app/MainWindow.h"
#include "app/TerminationSignals.h"
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "chart/ChartWindow.h"
#include "tests/support/FakeWaitClock.h"
#include "outreach/ExitScreen.h"
#include <csignal>
#ifdef Q_OS_WIN
#include <QAbstractEventDispatcher>
#include <windows.h>
#endif


using namespace std::chrono_literals;

class TestStartApplication : public QObject {
    Q_OBJECT

    ProgramState m_state;
    QTemporaryDir m_dir;
    std::unique_ptr<Program> m_program;

    int visibleBanners()
    {
        int shown = 0;
        for (const char* name : {"coBrandBanner", "fullBrandBanner"})
            shown += m_program->mainWindow()->findChild<QLabel*>(name)->isVisible();
        return shown;
    }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init()
    {
        m_state.reset();
        ForgetTerminationSignalsForTesting();
        m_program = std::make_unique<Program>();
    }
    void cleanup()
    {
        ProgramState::destroyWindows();
        m_program.reset();
    }

    // A termination signal ends the program as its own shutdown does, from the
    // event loop: every window unloaded and code 0, the exit screen never shown.
    void terminationSignalsEndLikeTheShutdown_data()
    {
        QTest::addColumn<int>("signal");
#ifdef Q_OS_WIN
        // Windows: Ctrl+C and Ctrl+Break in the console, and the end of the
        // session (log-off, shutdown) as the windows are told of it.
        QTest::newRow("Ctrl+C") << int(CTRL_C_EVENT);
        QTest::newRow("Ctrl+Break") << int(CTRL_BREAK_EVENT);
        QTest::newRow("log-off") << int(WM_ENDSESSION);
#else
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
#endif
    }
    void terminationSignalsEndLikeTheShutdown()
    {
        QFETCH(int, signal);
        m_program->endOnTerminationSignals();
        // A chart up and the main window hidden, as after a reading.
        FakeWaitClock clock;
        m_program->start()->requestReading();
        clock.advance(10s);
        QPointer<ChartWindow> chart = m_program->chart();
        QVERIFY(chart && chart->isVisible());
#ifdef Q_OS_WIN
        if (signal == WM_ENDSESSION) {
            // As Qt hands the system's message to the program; the session
            // ends when the answer is given, so the program has ended by then.
            MSG message{};
            message.message = WM_ENDSESSION;
            message.wParam = TRUE;
            message.lParam = ENDSESSION_LOGOFF;
            qintptr result = -1;
            QVERIFY(QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &message, &result));
            QCOMPARE(m_state.ends, QList<int>{0});
        } else {
            // To every process of this console, this one among them. Wine's
            // console for a program whose streams are redirected takes none.
            if (!::GenerateConsoleCtrlEvent(DWORD(signal), 0))
                QSKIP("this console takes no control events");
            QTRY_COMPARE(m_state.ends, QList<int>{0});
        }
#else
        QVERIFY(::raise(signal) == 0);
        QVERIFY(m_state.ends.isEmpty());
        QTRY_COMPARE(m_state.ends, QList<int>{0});
#endif
        // Every window closed and goes; no exit screen was made.
        QVERIFY(!m_program->exitScreen());
        ProgramState::flushDeletes();
        QVERIFY(chart.isNull() && !m_program->mainWindow());
    }

    // The program holds the user's locks for as long as it lives: taking them
    // again is no other copy, a second program of the same user is turned
    // away with the message and ends with no window, and once the first is
    // gone the next one starts.
    void theProgramIsTheUsersOneCopyWhileItLives()
    {
        QVERIFY(!SingleInstance::defaultLockPaths().isEmpty());
        QVERIFY(m_program->takeInstanceLocks());
        QVERIFY(m_program->takeInstanceLocks());
        {
            Program second;
            SeenBox seen;
            AnswerNextBox(&seen, QMessageBox::Ok);
            QVERIFY(!StartApplication(second));
            QVERIFY(seen.seen);
            QCOMPARE(seen.text, QString("Application is already running"));
            QCOMPARE(seen.icon, QMessageBox::Information);
            QCOMPARE(m_state.ends, QList<int>{0});
            QVERIFY(second.ending() && !second.mainWindow());
            QVERIFY(!m_program->ending());
        }
        m_program.reset();
        m_state.reset();
        Program next;
        QVERIFY(next.takeInstanceLocks());
    }

#ifndef Q_OS_WIN
    // Linux's accessibility bus: UI Automation on Windows needs no bridge kept on.
    // The question comes first; the main window only once it is answered.
    // Qt's accessibility bridge is kept on, so that a screen reader started
    // after the program hears it, unless accessibility is turned off or the
    // choice was made in the environment already ("" stands for unset).
    void theAccessibilityBridgeIsKeptOn_data()
    {
        QTest::addColumn<QByteArray>("accessibility");
        QTest::addColumn<QByteArray>("alwaysOn");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray("1");
        QTest::newRow("accessibility asked for") << QByteArray("1") << QByteArray() << QByteArray("1");
        QTest::newRow("accessibility turned off") << QByteArray("0") << QByteArray() << QByteArray();
        QTest::newRow("already chosen") << QByteArray() << QByteArray("yes") << QByteArray("yes");
    }
    void theAccessibilityBridgeIsKeptOn()
    {
        QFETCH(QByteArray, accessibility);
        QFETCH(QByteArray, alwaysOn);
        QFETCH(QByteArray, expected);
        const QByteArray savedAccessibility = qgetenv("QT_ACCESSIBILITY");
        const auto restore = qScopeGuard([&] {
            qputenv("QT_ACCESSIBILITY", savedAccessibility);
            qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        });
        const auto set = [](const char* name, const QByteArray& value) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("QT_ACCESSIBILITY", accessibility);
        set("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", alwaysOn);
        LaunchEnvironment::KeepAccessibilityBridgeOn();
        QCOMPARE(qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), !expected.isEmpty());
        QCOMPARE(qgetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), expected);
    }

    // A folder named in bytes that are no text is not taken as Qt would name
    // it (another place): HOME is then the account's, as without HOME, and
    // the other folders go back to their defaults; good names are kept.
    void foldersNamedInBytesThatAreNoTextAreLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("kept");
        const QByteArray odd = QFile::encodeName(m_dir.path()) + "/caf\xe9\xff";
        const QByteArray good = QFile::encodeName(m_dir.path()) + "/caf\xc3\xa9";
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "TMPDIR"}) {
            QTest::addRow("%s not in UTF-8", name) << QByteArray(name) << odd << false;
            QTest::addRow("%s in UTF-8", name) << QByteArray(name) << good << true;
        }
    }
    void foldersNamedInBytesThatAreNoTextAreLeftAlone()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(bool, kept);
        if (kept)
            QVERIFY(QDir().mkpath(QFile::decodeName(value)));
        const QByteArray saved = qgetenv(variable.constData());
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const auto restore = qScopeGuard([&] {
            for (const auto& [name, before] : {std::pair{variable, saved}, std::pair{QByteArray("XDG_RUNTIME_DIR"), savedRuntime}}) {
                if (before.isNull())
                    qunsetenv(name.constData());
                else
                    qputenv(name.constData(), before);
            }
        });
        qputenv(variable.constData(), value);
        LaunchEnvironment::SettleUserFolders();
        if (kept)
            QCOMPARE(qgetenv(variable.constData()), value);
        else if (variable == "HOME")
            QCOMPARE(qgetenv("HOME"), QFile::encodeName(UserFiles::AccountHome()));
        else
            QVERIFY2(!qEnvironmentVariableIsSet(variable.constData()), qgetenv(variable.constData()).constData());
    }
#endif

    void theReminderComesBeforeTheMainWindow()
    {
        SettingsStore::UseFileForTesting(m_dir.filePath("due.conf"));
        QVERIFY(SettingsStore::Write("Duration", QDate::currentDate().addDays(-40).toString(Qt::ISODate)));
        bool mainShownWhileAsking = false;
        SeenBox box;
        AnswerNextModal([&](QWidget* modal) {
            for (QWidget* window : QApplication::topLevelWidgets())
                mainShownWhileAsking |= qobject_cast<MainWindow*>(window) != nullptr;
            box.seen = true;
            static_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
        });
        UrlRecorder browser;
        QVERIFY(StartApplication(*m_program));
        QVERIFY(box.seen);
        QVERIFY(!mainShownWhileAsking);
        QVERIFY(m_program->mainWindow()->isVisible());
        QCOMPARE(visibleBanners(), 1);
        QVERIFY(m_program->mainWindow()->offerDraw() >= 1 && m_program->mainWindow()->offerDraw() <= 6);
        QVERIFY(browser.urls.isEmpty());
    }

    // A store that cannot be used ends the reminder quietly; start-up goes on.
    void aBrokenStoreDoesNotStopStartUp()
    {
        const QString path = m_dir.filePath("broken.conf");
        QFile junk(path);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // A value that cannot be read as a date's text (a list).
        junk.write("[Settings]\nuvp{hy|K=a, b, c\n");
        junk.close();
        SettingsStore::UseFileForTesting(path);
        QObject watching;
        bool asked = false;
        AnswerNextModal([&](QWidget* modal) {
            asked = true;
            modal->close();
        }, &watching);
        QVERIFY(StartApplication(*m_program));
        QVERIFY(m_program->mainWindow()->isVisible());
        QCOMPARE(visibleBanners(), 1);
        QVERIFY(!asked);
    }
};

QTEST_MAIN(TestStartApplication)
#include "test_start_application.moc"
