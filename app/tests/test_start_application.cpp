#include <QtTest>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "app/AppSetup.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ProgramState.h"
#include "outreach/core/SettingsStore.h"
#include "app/StartApplication.h"
#include "tests/support/UrlRecorder.h"
#include "app/MainWindow.h"
#include "app/TerminationSignals.h"
#include "toolkit/Form.h"
#include "outreach/ExitScreen.h"
#include <csignal>

namespace {
struct ShowSpy : QObject {
    bool shown = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        shown |= event->type() == QEvent::Show;
        return false;
    }
};
} // namespace

class TestStartApplication : public QObject {
    Q_OBJECT

    ProgramState m_state;
    QTemporaryDir m_dir;

    static int visibleBanners()
    {
        int shown = 0;
        for (const char* name : {"coBrandBanner", "fullBrandBanner"})
            shown += MainWindow::instance().findChild<QLabel*>(name)->isVisible();
        return shown;
    }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init()
    {
        m_state.reset();
        ForgetTerminationSignalsForTesting();
    }
    void cleanup() { ProgramState::destroyWindows(); }

    // A termination signal ends the program as its own shutdown does, from the
    // event loop: every window unloaded and code 0, the exit screen never shown.
    void terminationSignalsEndLikeTheShutdown_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void terminationSignalsEndLikeTheShutdown()
    {
        QFETCH(int, signal);
        EndOnTerminationSignals();
        Forms::Show(MainWindow::instance());
        // Loaded and hidden, as after a reading.
        Forms::Hide(ExitScreen::instance());
        ShowSpy exitScreenShown;
        ExitScreen::instance().installEventFilter(&exitScreenShown);
        QVERIFY(::raise(signal) == 0);
        QVERIFY(m_state.ends.isEmpty());
        QTRY_COMPARE(m_state.ends, QList<int>{0});
        QVERIFY(Forms::Loaded().empty());
        QVERIFY(!exitScreenShown.shown);
    }

    // The question comes first; the main window only once it is answered.
    void theReminderComesBeforeTheMainWindow()
    {
        SettingsStore::UseFileForTesting(m_dir.filePath("due.conf"));
        QVERIFY(SettingsStore::Write("Duration", QDate::currentDate().addDays(-40).toString(Qt::ISODate)));
        bool mainShownWhileAsking = false;
        SeenBox box;
        AnswerNextModal([&](QWidget* modal) {
            for (Form* form : Forms::Loaded())
                mainShownWhileAsking |= dynamic_cast<MainWindow*>(form) != nullptr;
            box.seen = true;
            static_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
        });
        UrlRecorder browser;
        QVERIFY(StartApplication());
        QVERIFY(box.seen);
        QVERIFY(!mainShownWhileAsking);
        QVERIFY(MainWindow::instance().isVisible());
        QCOMPARE(visibleBanners(), 1);
        QVERIFY(MainWindow::instance().offerDraw() >= 1 && MainWindow::instance().offerDraw() <= 6);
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
        QVERIFY(StartApplication());
        QVERIFY(MainWindow::instance().isVisible());
        QCOMPARE(visibleBanners(), 1);
        QVERIFY(!asked);
    }
};

QTEST_MAIN(TestStartApplication)
#include "test_start_application.moc"
