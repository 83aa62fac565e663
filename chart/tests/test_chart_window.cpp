/*
 * Drives a real ChartWindow through its controls, keys and signals and checks what it shows, says
 * and copies. Most tests call showChart with nine digits, which makes a reading, interprets it and
 * shows it in a new window held by m_chart. They then find widgets by object name, so those names
 * are part of what the tests rely on. State is reset before each test and windows are destroyed
 * after it, so no test depends on another having run.
 */
#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "chart/BeanGrid.h"
#include "engine/Interpretation.h"
#include "links/LinkLabel.h"
#include "engine/Reading.h"
#include "tests/support/ProgramState.h"
#include "tests/support/ReadingOf.h"
#include "toolkit/Shutdown.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/UseControl.h"
#include "chart/ChartWindow.h"
#include "tests/support/Built.h"

class TestChartWindow : public QObject {
    Q_OBJECT

    ProgramState m_state;
    // Becomes null by itself when the window is deleted, which is how back() and leaving() see
    // that the chart is gone.
    QPointer<ChartWindow> m_chart;

    // The name must be that of a QLabel in the chart, as the result of the search is used
    // unchecked.
    QString text(const char* name) { return m_chart->findChild<QLabel*>(name)->text(); }
    // Digit n is the number of beans in square n: "113444341" puts one bean in squares 1 and 2 and
    // three in square 3. Call it once per test, since m_chart follows only the latest window.
    ChartWindow* showChart(const char* digits)
    {
        m_chart = new ChartWindow;
        const Reading r = ReadingOf(digits);
        m_chart->showReading(r, InterpretReading(r));
        m_chart->show();
        return m_chart;
    }

private slots:
    // Qt Test runs init() and cleanup() around every test function and every data row, so the two
    // rows of back() each start afresh.
    void init() { m_state.reset(); }
    void cleanup() { ProgramState::destroyWindows(); }

    void newWindowStartsEmpty()
    {
        // Made on the stack and never given a reading, so what is checked is the constructor's
        // work alone.
        ChartWindow chart;
        for (int square = 1; square <= 9; ++square)
            QCOMPARE(chart.grid()->pile(square)->visibleBeans(), 0);
        QCOMPARE(chart.findChild<QPlainTextEdit*>("specialCombinationText")->toPlainText(), QString());
        QCOMPARE(chart.windowTitle(), BuiltCaption());
        QCOMPARE(chart.findChild<QLabel*>("specialCombinationLabel")->text(), QString("Special Combination"));
    }

    void workedExample()
    {
        showChart("113444341");
        // A code lists its row from the highest square down, the reverse of the digits: squares 1
        // to 3 hold 1, 1, 3 and give "3-1-1"; squares 7 to 9 hold 3, 4, 1 and give "1-4-3".
        QCOMPARE(text("pastCodeLabel"), QString("3-1-1"));
        QCOMPARE(text("presentCodeLabel"), QString("4-4-4"));
        QCOMPARE(text("futureCodeLabel"), QString("1-4-3"));
        // Titles and labels run in parallel, top to bottom within each row, which is squares 3, 2,
        // 1, then 6, 5, 4, then 9, 8, 7. A change to one list needs the same change in the other.
        const QStringList titles{"Air in Eye",    "Fire in Head",   "Fire in Eye",
                                 "Earth in Hand", "Earth in Heart", "Earth in Hand",
                                 "Fire in Foot",  "Earth in Horse", "Air in Foot"};
        const char* labels[9] = {"pastTopElementLabel", "pastMiddleElementLabel", "pastBottomElementLabel", "presentTopElementLabel", "presentMiddleElementLabel",
                                 "presentBottomElementLabel", "futureTopElementLabel", "futureMiddleElementLabel", "futureBottomElementLabel"};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(text(labels[i]), titles.at(i));
            // The description's name is derived from the title's: "pastTopElementLabel" becomes
            // "pastTopDescriptionLabel". The two must keep differing in that one word.
            QVERIFY(text(QByteArray(labels[i]).replace("Element", "Description").constData()).startsWith("This represents the element"));
        }
        QCOMPARE(text("pastTopDescriptionLabel"), QString("This represents the element air. This stands for the animals, "
                                                    "vegetation and symbolizes travel, battles and partnerships."));
        QCOMPARE(m_chart->findChild<QPlainTextEdit*>("specialCombinationText")->toPlainText(),
                 QString("The Comet\nThis is a very lucky omen.\n\n"));
    }

    // Beans appear upper right, upper left, lower right, lower left.
    void beansInTheirOrderAndPlaces()
    {
        showChart("123444341");
        BeanGrid* grid = m_chart->grid();
        // Indexed by the number of beans. Squares 1, 2 and 3 of this chart hold one, two and three
        // beans, so the square's number serves as the index.
        const bool expected[5][4] = {{}, {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 1, 1}};
        for (int square = 1; square <= 3; ++square)
            for (int bean = 0; bean < 4; ++bean)
                QCOMPARE(grid->pile(square)->isBeanVisible(bean), expected[square][bean]);
        QVERIFY(BeanPile::beanRect(0).x() > BeanPile::beanRect(1).x());
        QVERIFY(BeanPile::beanRect(2).y() > BeanPile::beanRect(0).y());
        // Square 1 is top right, square 3 top left, square 9 bottom left.
        QVERIFY(grid->pile(1)->x() > grid->pile(2)->x() && grid->pile(2)->x() > grid->pile(3)->x());
        // Squares 1 and 3 share a row and squares 9 and 3 a column, so their positions must be
        // equal, not merely close.
        QCOMPARE(grid->pile(1)->y(), grid->pile(3)->y());
        QVERIFY(grid->pile(9)->y() > grid->pile(6)->y());
        QCOMPARE(grid->pile(9)->x(), grid->pile(3)->x());
        // One bean is named in the singular, four in the plural below.
        QCOMPARE(grid->pile(1)->accessibleName(), QString("1. Eye: 1 bean"));
        QCOMPARE(grid->pile(5)->accessibleName(), QString("5. Heart: 4 beans"));
        QCOMPARE(grid->pile(8)->caption()->text(), QString("8. Horse"));
    }

    void noCombinationShowsNone()
    {
        // A reading without a combination says "None", unlike a window that has had no reading,
        // where the box is empty.
        showChart("333211332");
        QCOMPARE(m_chart->findChild<QPlainTextEdit*>("specialCombinationText")->toPlainText(), QString("None"));
    }

    void back_data()
    {
        // Each row holds the object name of a control, which back() passes to UseControl; both
        // must behave alike.
        QTest::addColumn<QString>("command");
        QTest::newRow("button") << "backButton";
        QTest::newRow("menu") << "backAction";
    }
    // Back is said to whoever made the chart while the chart still stands
    // where it was; then the chart closes and goes, without saying closed().
    void back()
    {
        QFETCH(QString, command);
        showChart("113444341");
        QSignalSpy back(m_chart, &ChartWindow::backRequested);
        QSignalSpy closed(m_chart, &ChartWindow::closed);
        bool visibleWhenAsked = false;
        // The slot runs while the signal is being emitted, so it sees the window as the maker
        // would. Looking after UseControl returns would be too late, as the chart may have closed
        // by then.
        connect(m_chart, &ChartWindow::backRequested, this, [&] { visibleWhenAsked = m_chart->isVisible(); });
        UseControl(m_chart, command);
        QCOMPARE(back.count(), 1);
        QCOMPARE(closed.count(), 0);
        QVERIFY(visibleWhenAsked);
        // A window that is deleted later still exists here, so the null check has to follow the
        // flush.
        ProgramState::flushDeletes();
        QVERIFY(m_chart.isNull());
        QVERIFY(m_state.ends.isEmpty());
    }

    void aboutIsAskedOfTheMaker()
    {
        showChart("113444341");
        QSignalSpy about(m_chart, &ChartWindow::aboutRequested);
        UseControl(m_chart, "aboutAction");
        QCOMPARE(about.count(), 1);
        // The chart only asks; it must not have opened a modal window itself.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void leaving_data()
    {
        // All the ways out must look the same from outside, so one test body serves them.
        QTest::addColumn<QString>("how");
        QTest::newRow("exit button") << "exitButton";
        QTest::newRow("file exit") << "exitAction";
        QTest::newRow("close box") << "close";
    }
    void leaving()
    {
        QFETCH(QString, how);
        showChart("113444341");
        // The chart says that it closes for good, once, and leaves what comes
        // next to the window that made it; it does not end the program.
        QSignalSpy closed(m_chart, &ChartWindow::closed);
        QSignalSpy back(m_chart, &ChartWindow::backRequested);
        UseControl(m_chart, how);
        // The mirror of back(): here closed() comes once and backRequested() not at all, which
        // lets the maker tell leaving from going back.
        QCOMPARE(closed.count(), 1);
        QCOMPARE(back.count(), 0);
        QVERIFY(m_state.ends.isEmpty());
        ProgramState::flushDeletes();
        QVERIFY(m_chart.isNull());
    }

    void linkLabels()
    {
        showChart("113444341");
        // Has to exist before the first click, so that the addresses opened are recorded.
        UrlRecorder browser;
        auto* heading = m_chart->findChild<LinkLabel*>("horsemanLink");
        // The heading can be clicked like the banners but keeps the ordinary arrow, while the
        // full-brand banner shows the hand.
        QCOMPARE(heading->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseClick(heading, Qt::LeftButton);
        QTest::mouseClick(m_chart->findChild<LinkLabel*>("fullBrandBanner"), Qt::LeftButton);
        QTest::mouseClick(m_chart->findChild<LinkLabel*>("forumBanner"), Qt::LeftButton);
        // The addresses are compared in the order of the clicks. The heading and the full-brand
        // banner lead to the same page, so it is expected twice.
        QCOMPARE(browser.addresses(), (QStringList{HelpPage("/fully-branded.html"),
                                                   HelpPage("/fully-branded.html"),
                                                   ForumPage()}));
        // The chart always offers the fully-branded edition.
        QVERIFY(m_chart->findChild<LinkLabel*>("fullBrandBanner")->isVisible());
        QVERIFY(!m_chart->findChild<LinkLabel*>("coBrandBanner")->isVisible());
        QCOMPARE(m_chart->findChild<LinkLabel*>("fullBrandBanner")->cursor().shape(), Qt::PointingHandCursor);
    }

    // Tab and the arrows walk the reading between Exit and the special
    // combinations, each row in the order of its code and of the screen (its
    // highest square at the top); each stop says all there is to it.
    void theReadingCanBeWalkedByKeys()
    {
        showChart("113444341");
        // Qt gives the keyboard focus only within the active window; without this, focusWidget()
        // could be null and the keys would have nowhere to go.
        QApplication::setActiveWindow(m_chart);
        m_chart->findChild<QPushButton*>("exitButton")->setFocus(Qt::TabFocusReason);
        // Twelve stops: for each of the three rows its code, then its squares from the highest
        // down.
        const QStringList expected{
            "Past, 3-1-1", "3. Eye: 3 beans. Air in Eye. ", "2. Head: 1 bean. Fire in Head. ",
            "1. Eye: 1 bean. Fire in Eye. ", "Present, 4-4-4", "6. Hand: 4 beans. Earth in Hand. ",
            "5. Heart: 4 beans. Earth in Heart. ", "4. Hand: 4 beans. Earth in Hand. ", "Future, 1-4-3",
            "9. Foot: 1 bean. Fire in Foot. ", "8. Horse: 4 beans. Earth in Horse. ", "7. Foot: 3 beans. Air in Foot. "};
        QStringList byTab, byArrow;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Only the start of each name is compared, cut to the length of the expected text,
            // because a square's name goes on with its whole description.
            byTab << QApplication::focusWidget()->accessibleName().left(expected[i].size());
        }
        // The thirteenth Tab has to leave the reading for the combinations.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("specialCombinationText"));
        QCOMPARE(byTab, expected);
        // The arrows go back and forth and stop at the ends.
        m_chart->findChild<QLabel*>("futureCodeLabel")->setFocus(Qt::TabFocusReason);
        // The stop before the Future code is the last square of Present, so the arrows cross from
        // row to row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget()->accessibleName().left(15), QString("4. Hand: 4 bean"));
        // More presses than there are stops. From square 4, four steps reach square 7, the last,
        // and the other sixteen must not move. If the walk wrapped round, it would end on square 1
        // instead.
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        byArrow << QApplication::focusWidget()->accessibleName().left(9);
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        // Compared whole, not cut: a row's stop says its name and code and nothing more.
        byArrow << QApplication::focusWidget()->accessibleName();
        QCOMPARE(byArrow, (QStringList{"7. Foot: ", "Past, 3-1-1"}));
        // Every description is read with its square.
        QVERIFY(m_chart->findChild<QLabel*>("pastBottomElementLabel")->accessibleName().endsWith(
            m_chart->findChild<QLabel*>("pastBottomDescriptionLabel")->text()));
        // The caption stays the design's; a screen reader hears that it is a reading.
        QCOMPARE(m_chart->windowTitle(), BuiltCaption());
        QCOMPARE(m_chart->accessibleName(), "Your Kumalak Reading, " + BuiltCaption());
    }

    void copyPutsTheWholeReadingOnTheClipboard()
    {
        showChart("113444341");
        QApplication::setActiveWindow(m_chart);
        // Emptied first, so that the text found afterwards can only come from this copy.
        QGuiApplication::clipboard()->clear();
        // Sent to a button, which has no text of its own to copy, so the window itself must
        // answer.
        QTest::keySequence(m_chart->findChild<QPushButton*>("backButton"), QKeySequence::Copy);
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, m_chart->readingAsText());
        // Each row's squares in its code's order, the highest first.
        const QStringList order{"Past: 3-1-1", "\n3. Eye: 3 beans. Air in Eye. ", "\n1. Eye: 1 bean. Fire in Eye. ",
                                "Present: 4-4-4", "\n5. Heart: 4 beans. Earth in Heart. ", "Future: 1-4-3",
                                "\n7. Foot: 3 beans. Air in Foot. ", "Special Combination", "The Comet"};
        // Each search starts where the last piece was found, so the pieces must appear in this
        // order. A missing piece gives -1, which is below any position and fails the check. The
        // leading line breaks tie a square to the start of its line.
        qsizetype at = 0;
        for (const QString& piece : order) {
            const qsizetype found = copied.indexOf(piece, at);
            QVERIFY2(found >= at, qPrintable(piece));
            at = found;
        }
        QVERIFY(!copied.contains('\r'));
        // The copy is confirmed to a screen reader.
        auto* notice = m_chart->findChild<QWidget*>("screenReaderNotice");
        // The notice is looked up only after the copy, and must be on show as well as hold the
        // right words.
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->accessibleName(), QString("The reading is copied"));
        // Copy works from wherever the focus is, a row of the reading included.
        QGuiApplication::clipboard()->clear();
        QApplication::setActiveWindow(m_chart);
        m_chart->findChild<QLabel*>("presentCodeLabel")->setFocus(Qt::TabFocusReason);
        QTest::keySequence(m_chart->findChild<QLabel*>("presentCodeLabel"), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), m_chart->readingAsText());

        // A selection in the condition box is copied as it is.
        auto* condition = m_chart->findChild<QPlainTextEdit*>("specialCombinationText");
        QTextCursor cursor = condition->textCursor();
        // In "The Comet" the characters from position 4 up to 9 are "Comet". KeepAnchor leaves the
        // start at 4 while the end moves.
        cursor.setPosition(4);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        // textCursor() gives a copy, so the selection takes effect only once it is set back.
        condition->setTextCursor(cursor);
        condition->setFocus(Qt::TabFocusReason);
        QTest::keySequence(condition, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("Comet"));
    }
};

// Supplies main() with an application object, which the widgets need. The include after it is
// there because a class with Q_OBJECT is defined in a source file rather than a header.
QTEST_MAIN(TestChartWindow)
#include "test_chart_window.moc"
