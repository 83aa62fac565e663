/*
 * Runs the exit screen as a user would, by mouse, keys, focus changes and a screen reader's
 * queries, and compares its texts, the pages it opens and how it goes away. Before each test, and
 * each row of a test's data, the program's state is reset and a new hidden screen is made; a test
 * that needs it visible shows it. Controls are looked up by object name, so renaming one in the
 * form breaks the tests that use it. Pages meant for the browser are read back from a recorder.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QAccessible>
#include <QPushButton>

#include <QPointer>
#include "links/LinkLabel.h"
#include "tests/support/ProgramState.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Shutdown.h"
#include "tests/support/UrlRecorder.h"
#include "outreach/ExitScreen.h"
#include "tests/support/Built.h"

namespace {
// Filled in before main() runs, so ForumPage() cannot count on an application object being there.
const QString kForum = ForumPage();
} // namespace

class TestExitScreen : public QObject {
    Q_OBJECT

    ProgramState m_state;

    // Becomes null by itself once the window is destroyed, which is how the closing test sees that
    // the window went.
    QPointer<ExitScreen> m_screen;
    // Usable only while the window lives; after its deletion, ask m_screen instead.
    ExitScreen& screen() { return *m_screen; }
    template <class T>
    T* child(const char* name)
    {
        auto* found = screen().findChild<T*>(QLatin1String(name));
        // QVERIFY returns without a value and so cannot be used here; qFatal ends the whole run,
        // not just this test.
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

private slots:
    // What start-up installs before any window is made.
    void initTestCase() { Accessibility::Install(); }
    void init()
    {
        // Reset first, so that the screen is made in the state this leaves.
        m_state.reset();
        m_screen = new ExitScreen;
    }
    // Qt Test calls this after a failed check too, so a failing test leaves its windows to no
    // later one.
    void cleanup() { ProgramState::destroyWindows(); }

    void madeHiddenThenShown()
    {
        QVERIFY(!screen().isVisible());
        QVERIFY(screen().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(screen().testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(screen().windowTitle(), BuiltCaption());
        const QString message = child<QLabel>("messageLabel")->text();
        screen().show();
        QVERIFY(screen().isVisible());
        // Showing draws no new message.
        QCOMPARE(child<QLabel>("messageLabel")->text(), message);
        // The design's first focus.
        QCOMPARE(screen().focusWidget(), child<QWidget>("exitButton"));
        // The program's picture, drawn from the window toolkit's own resources.
        QVERIFY(!child<QLabel>("iconLabel")->pixmap().isNull());
    }

    // Leaving the window and coming back is no move between its boxes: the
    // box being filled stays as the user left it, its prompt not put back.
    void aPromptStaysAwayWhenTheWindowIsOnlyLeft()
    {
        screen().show();
        QApplication::setActiveWindow(&screen());
        auto* name = child<QLineEdit>("nameEdit");
        QCOMPARE(name->text(), QString("Your Name"));
        name->setFocus(Qt::TabFocusReason);
        // Keeps the event loop turning until the prompt is gone, so it may go just after the focus
        // comes rather than with it.
        QTRY_COMPARE(name->text(), QString());
        QApplication::setActiveWindow(nullptr);
        // Lets queued work run, so that a prompt put back late would be caught by the next
        // comparison.
        QTest::qWait(20);
        QCOMPARE(name->text(), QString());
        QApplication::setActiveWindow(&screen());
        QTest::qWait(20);
        QVERIFY(name->hasFocus());
        QCOMPARE(name->text(), QString());
        // Moving on to another box puts it back.
        child<QLineEdit>("emailEdit")->setFocus(Qt::TabFocusReason);
        // Compared without waiting: the prompt must be back by the time setFocus() returns.
        QCOMPARE(name->text(), QString("Your Name"));
    }

    void supportMessagesComeUpAboutAQuarterEach()
    {
        QMap<QString, int> seen;
        for (int i = 0; i < 400; ++i) {
            ExitScreen made;
            seen[made.findChild<QLabel*>("messageLabel")->text()]++;
        }
        QCOMPARE(seen.size(), 4);
        for (int index = 0; index < 4; ++index) {
            // A text never seen counts 0 and fails the lower bound. With 400 screens about 100 are
            // expected for each message, with a standard deviation near 9, so chance alone hardly
            // ever leaves the range 51 to 149.
            const int count = seen.value(ExitScreen::supportMessage(index));
            QVERIFY2(count > 50 && count < 150, qPrintable(QString::number(count)));
        }
    }

    void supportMessageTexts()
    {
        QCOMPARE(ExitScreen::supportMessage(1),
                 QString("Visit Vessomar.com regularly. Support Vessomar.com by taking part in the discussions "
                         "and other activities. These softwares cannot be supported and maintained, without you "
                         "regularly visiting Vessomar.com"));
        QCOMPARE(ExitScreen::supportMessage(2),
                 QString("Vessomar.com is a FREE online discussion forum for all things mystic. To help "
                         "Vessomar.com develop and maintain this software visit Vessomar regularly."));
        QVERIFY(ExitScreen::supportMessage(0).startsWith("Orbalin Softwares, such as this can be created"));
        QVERIFY(ExitScreen::supportMessage(3).endsWith("activites to help us maintain and develop more Orbalin Softwares."));
    }

    void downloadText()
    {
        const QString text = child<QLabel>("downloadLabel")->text();
        // Counted in UTF-16 units: the curly apostrophe is one, and the run of 61 spaces counts in
        // full.
        QCOMPARE(text.size(), 618);
        QVERIFY(text.contains(QString::fromUtf8("world\u2019s largest")));
        QVERIFY(text.contains("interests." + QString(61, ' ') + "All the programs"));
        QVERIFY(text.endsWith("friends and family. "));
    }

    void visitBoxNeverStaysChecked()
    {
        screen().show();
        UrlRecorder browser;
        auto* box = child<QCheckBox>("visitForumBox");
        QCOMPARE(box->text(), QString("Click Here To Visit www.Vessomar.com Now"));
        box->click();
        QVERIFY(!box->isChecked());
        box->click();
        // Checks the box without a click, so the page must open on the change of state. It is a
        // change only because the box was unchecked again after the second click.
        box->setChecked(true);
        QVERIFY(!box->isChecked());
        // Three checks, three pages: the unchecking that follows each one opens nothing.
        QCOMPARE(browser.addresses(), (QStringList{kForum, kForum, kForum}));
    }

    void familyLinkOpensItsPage()
    {
        screen().show();
        UrlRecorder browser;
        auto* link = child<LinkLabel>("downloadLink");
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(browser.addresses(), QStringList{ForumPage("/orbalinsoftwares")});
        // By keys too: it takes the focus by Tab, and Enter or Space presses it.
        QVERIFY(link->focusPolicy() & Qt::TabFocus);
        link->setFocus(Qt::TabFocusReason);
        QTest::keyClick(link, Qt::Key_Return);
        QTest::keyClick(link, Qt::Key_Space);
        // One from the mouse, one from Enter, one from Space.
        QCOMPARE(browser.addresses().size(), 3);
    }

    // Exit and the title bar's close say closed() once (the program ends on
    // it), and the window goes.
    void exitButtonAndCloseBoxCloseIt_data()
    {
        // Holds the object name of the button to click, or "close" for closing the window itself.
        QTest::addColumn<QString>("how");
        QTest::newRow("exit button") << "exitButton";
        QTest::newRow("close box") << "close";
    }
    void exitButtonAndCloseBoxCloseIt()
    {
        QFETCH(QString, how);
        screen().show();
        QSignalSpy closed(m_screen.data(), &ExitScreen::closed);
        if (how == "close")
            screen().close();
        else
            child<QPushButton>("exitButton")->click();
        QCOMPARE(closed.count(), 1);
        // The window's deletion is deferred, so it is carried out here before the pointer is
        // looked at.
        ProgramState::flushDeletes();
        QVERIFY(m_screen.isNull());
    }

    // What a screen reader asks of a filled box gives the whole text: one run
    // of attributes over all of it (Orca splits the line it speaks by them),
    // the text, the selection, and edits through the interface.
    void boxesAreReadWhole()
    {
        screen().show();
        auto* box = child<QLineEdit>("nameEdit");
        box->setText(QStringLiteral("Ann Blind"));
        box->selectAll();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        QVERIFY(iface && iface->textInterface() && iface->editableTextInterface());
        QAccessibleTextInterface* text = iface->textInterface();
        QCOMPARE(text->characterCount(), 9);
        // The first character, the start of the second word, the last character, and the position
        // just past the end, where the cursor stands after typing.
        for (int offset : {0, 4, 8, 9}) {
            // Starting at -1, an offset that was not filled in fails the comparison.
            int start = -1, end = -1;
            text->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, 9);
        }
        QCOMPARE(text->text(0, 9), QString("Ann Blind"));
        int from = -1, to = -1;
        text->selection(0, &from, &to);
        QCOMPARE(QPair(from, to), QPair(0, 9));
        // The end offset is exclusive: 4 to 9 covers "Blind" and leaves "Ann " in place.
        iface->editableTextInterface()->replaceText(4, 9, QStringLiteral("Smith"));
        QCOMPARE(box->text(), QString("Ann Smith"));
        // The name still tells which box it is, although the text is now the user's own.
        QCOMPARE(iface->text(QAccessible::Name), QString("Your Name"));
        QVERIFY(iface->state().editable);
    }

    void tabOrder()
    {
        screen().show();
        QStringList chain;
        QWidget* w = child<QWidget>("exitButton");
        for (int i = 0; i < 10; ++i) {
            chain << w->objectName();
            // Steps at least once, then passes over whatever Tab would not stop at. The focus
            // chain is a ring, so the starting control only decides which name comes first.
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled());
        }
        QCOMPARE(chain, (QStringList{"exitButton", "visitForumBox", "iconLabel", "nameEdit", "referButton", "emailEdit",
                                     "friendEmailEdit", "friendNameEdit", "messageEdit", "downloadLink"}));
    }
};

// Makes the application object the widgets need, then runs the private slots as tests.
QTEST_MAIN(TestExitScreen)
#include "test_exit_screen.moc"
