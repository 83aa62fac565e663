/*
 * Drives the started program through its real widgets and checks the menu bars, the pages that
 * commands and links open, the about box and the drawing of the offer banner. Every test gets a
 * new Program, and chart windows come from a reading run on a fake clock, so no test sits through
 * real waits. Pages that would open are collected by a UrlRecorder, which has to exist before the
 * click. Modal boxes are answered by a callback that must be registered before the action is
 * triggered, because the trigger returns only after the box has closed.
 */
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/AppSetup.h"
#include "links/BannerStrip.h"
#include "tests/support/FakeWaitClock.h"
#include "engine/Interpretation.h"
#include "links/LinkLabel.h"
#include "tests/support/ModalAnswer.h"
#include "engine/Reading.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/ProgramState.h"
#include "app/Program.h"
#include "toolkit/Shutdown.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/UseControl.h"
#include "app/AboutBox.h"
#include "chart/ChartWindow.h"
#include "app/MainWindow.h"
#include "tests/support/Built.h"

using namespace std::chrono_literals;

namespace {

const QString kForum = ForumPage();
const QString kHelp = ForumPage("/kestrune/kestrune-help.html");
const QString kDownload = ForumPage("/kestrune/download-kestrune.html");
const QString kDonate = HelpPage("/donate.html");
const QString kFullBrand = HelpPage("/fully-branded.html");
const QString kCoBrand = HelpPage("/co-brand.html");

// The menu bar as text: "Title[item|-|item]" for drop-downs, the bare caption
// for commands on the bar; disabled items in parentheses.
QString describe(QMenuBar* bar)
{
    QStringList parts;
    for (QAction* action : bar->actions()) {
        // The parentheses go around the caption alone, so a disabled drop-down would read
        // "(Title)[item]".
        QString part = action->isEnabled() ? action->text() : "(" + action->text() + ")";
        if (QMenu* menu = action->menu()) {
            QStringList items;
            for (QAction* item : menu->actions()) {
                items << (item->isSeparator() ? "-" : item->text());
                // A shortcut or a check mark adds "!" to the item. The expected texts contain
                // none, so an item that gains either one makes the comparison fail.
                if (!item->shortcut().isEmpty() || item->isCheckable())
                    items.last() += "!";
            }
            part += "[" + items.join('|') + "]";
        }
        parts << part;
    }
    return parts.join(' ');
}

// The chart window on screen, got as the user gets one: through a reading
// on the main window.
ChartWindow* newChart(Program& program)
{
    // An existing chart is reused, so a second call in the same test neither clicks nor starts
    // another reading.
    if (!program.chart()) {
        // The fake clock must be in place before the click, so that the waits of the reading run
        // on it. Ten seconds is more than the preparation needs: aboutHoldsThePreparation measures
        // 6 s for two of its three texts.
        FakeWaitClock clock;
        program.mainWindow()->findChild<QPushButton*>("readingButton")->click();
        clock.advance(10s);
    }
    // Stops the whole run instead of returning null, so callers can use the result without a
    // check.
    if (!program.chart())
        qFatal("no chart after a reading");
    return program.chart();
}

} // namespace

// QtTest calls init() and cleanup() around each data row as well as each plain test, so rows share
// no Program and no windows.
class TestMenusAndAbout : public QObject {
    Q_OBJECT

    ProgramState m_state;
    std::unique_ptr<Program> m_program;
    MainWindow& mainWindow() { return *m_program->mainWindow(); }
    // The leading :: is needed because the member hides the free function of the same name.
    ChartWindow* newChart() { return ::newChart(*m_program); }
    // Asking for the chart has a side effect: it runs a reading if there is no chart yet. The cast
    // gives both branches of the conditional a common type, which two unrelated window pointers
    // lack.
    QWidget* window(const QString& which) { return which == "main" ? static_cast<QWidget*>(&mainWindow()) : newChart(); }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init()
    {
        m_state.reset();
        m_program = std::make_unique<Program>();
        m_program->start();
    }
    void cleanup()
    {
        // The windows go first, while the Program that made them still exists.
        ProgramState::destroyWindows();
        m_program.reset();
    }

    void menuBars()
    {
        // The last part is two entries on the bar: "&Donate", and "Make Money &Online" in the
        // parentheses that describe() puts around a disabled one. The two windows differ in the
        // Back item and in the access key of the update item.
        QCOMPARE(describe(mainWindow().menuBar()),
                 QString("&File[E&xit] &Help[&Online Help|&Visit Us Online|-|Check for Software &Update|-|&About Software] "
                         "&Donate (Make Money &Online)"));
        QCOMPARE(describe(newChart()->menuBar()),
                 QString("&File[&Back|E&xit] &Help[&Online Help|&Visit Us Online|-|&Check for Software Update|-|&About Software] "
                         "&Donate (Make Money &Online)"));
    }

    void commandsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("address");
        for (const QString which : {"main", "chart"}) {
            // Kept in a variable because addRow reads the characters through a plain pointer.
            const QByteArray w = which.toLatin1();
            QTest::addRow("%s online help", w.data()) << which << "onlineHelpAction" << kHelp;
            QTest::addRow("%s visit", w.data()) << which << "visitUsAction" << kForum;
            QTest::addRow("%s update", w.data()) << which << "checkForUpdateAction" << kDownload;
            QTest::addRow("%s donate", w.data()) << which << "donateAction" << kDonate;
            QTest::addRow("%s make money (switched off)", w.data()) << which << "makeMoneyAction" << "";
            QTest::addRow("%s forum label", w.data()) << which << "forumBanner" << kForum;
        }
        QTest::newRow("chart heading") << "chart" << "horsemanLink" << kFullBrand;
        QTest::newRow("main welcome text") << "main" << "welcomeLabel" << "";
    }
    void commandsOpenTheirPages()
    {
        QFETCH(QString, which);
        QFETCH(QString, control);
        QFETCH(QString, address);
        // Fetched before the recorder is made, so the reading behind a chart window is over by the
        // time recording starts.
        QWidget* w = window(which);
        UrlRecorder browser;
        // Using the control twice shows that it still works after the first page, so each address
        // is expected two times.
        for (int i = 0; i < 2; ++i)
            UseControl(w, control);
        // An empty address in the row means that no page may open at all.
        const QStringList expected = address.isEmpty() ? QStringList() : QStringList{address, address};
        QCOMPARE(browser.addresses(), expected);
        QVERIFY(w->isVisible());
        // Menu actions are not labels, so for them the lookup gives null and the cursor check is
        // skipped.
        if (auto* label = qobject_cast<LinkLabel*>(w->findChild<QLabel*>(control)); label && control == "forumBanner")
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    }

    void aboutWindow()
    {
        UrlRecorder browser;
        // The callback only collects values, and the checks wait until the box is gone. A failing
        // QCOMPARE inside the lambda would return from the lambda alone and leave the box open,
        // with trigger() still waiting.
        QString title, description, home, offer, details;
        bool modal = false, ownerless = false, isDefault = false, stayedOpen = false;
        AnswerNextModal([&](QWidget* box) {
            title = box->windowTitle();
            modal = box->isModal() && QApplication::activeModalWidget() == box;
            ownerless = box->parentWidget() == nullptr;
            description = box->findChild<QLabel*>("descriptionLabel")->text();
            home = box->findChild<QLabel*>("homePageLink")->text();
            offer = box->findChild<QLabel*>("opportunityLabel")->text();
            details = box->findChild<QLabel*>("detailsLink")->text();
            // Default button and focus are both required, so that Enter reaches OK straight after
            // opening.
            isDefault = box->findChild<QPushButton*>("okButton")->isDefault() &&
                        box->focusWidget() == box->findChild<QPushButton*>("okButton");
            QTest::mouseClick(box->findChild<QLabel*>("homePageLink"), Qt::LeftButton);
            QTest::mouseClick(box->findChild<QLabel*>("detailsLink"), Qt::LeftButton);
            // Read after both link clicks and before OK, so it shows that following a link does
            // not close the box.
            stayedOpen = box->isVisible();
            box->findChild<QPushButton*>("okButton")->click();
        });
        mainWindow().findChild<QAction*>("aboutAction")->trigger();
        QCOMPARE(title, BuiltCaption());
        QVERIFY(modal && ownerless && isDefault && stayedOpen);
        QVERIFY(description.startsWith("Kestrune is a fortune-telling software based on the Persian form of geomancy. "
                                       "The Kumalak chart gives a relation between the different elements of nature "
                                       "and the parts of your body. "));
        QCOMPARE(home, "Click here to visit " + ForumPage());
        QCOMPARE(offer, QString("Home Business Opportunity. Start your own Internet business and make money online. "
                                "Get this software fully branded for your website."));
        QCOMPARE(details, QString("Click here for more details"));
        // The order matters: the home page link was clicked first, the details link second.
        QCOMPARE(browser.addresses(), (QStringList{kForum, kFullBrand}));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void aboutClosesWithEnterAndEscapeAndIsNewEachTime_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("escape") << int(Qt::Key_Escape);
    }
    void aboutClosesWithEnterAndEscapeAndIsNewEachTime()
    {
        QFETCH(int, key);
        // A QPointer turns null when its widget is deleted, which lets the test see whether a
        // closed box is really gone.
        QList<QPointer<QWidget>> opened;
        for (int i = 0; i < 2; ++i) {
            AnswerNextModal([&](QWidget* box) {
                opened << box;
                QTest::keyClick(box, Qt::Key(key));
            });
            newChart()->findChild<QAction*>("aboutAction")->trigger();
            QVERIFY(!QApplication::activeModalWidget());
            // Carries out pending deletions now, so that the first box is gone before the second
            // one opens.
            ProgramState::flushDeletes();
        }
        // Without this count, a callback that never ran would go unnoticed until the indexing
        // below.
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened[0].isNull() && opened[1].isNull());
    }

    // The about box opened during the preparation holds the sequence; once it
    // closes after the wait's time ran out, the sequence goes straight on.
    void aboutHoldsThePreparation()
    {
        FakeWaitClock clock;
        // Starts as true so that the test fails if the callback never runs.
        bool chartWhileOpen = true;
        // Time runs on while the box is open: it opens at 2 s and the callback advances 60 s more,
        // which makes up the 62 s that the outer advance asks for.
        clock.at(2s, [&] {
            AnswerNextModal([&](QWidget* box) {
                clock.advance(60s);
                chartWhileOpen = m_program->chart() != nullptr;
                box->close();
            });
            mainWindow().findChild<QAction*>("aboutAction")->trigger();
        });
        mainWindow().findChild<QPushButton*>("readingButton")->click();
        clock.advance(62s);
        QVERIFY(!chartWhileOpen);
        // The first text's wait ends as soon as the box is gone; the other two follow in full.
        clock.advance(5999ms);
        QVERIFY(!m_program->chart());
        clock.advance(1ms);
        QVERIFY(m_program->chart());
    }

    void bannerDraw_data()
    {
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("address");
        // The expected numbers follow int(r * 6) + 1: 0.2 gives 1.2 and so 2, 0.7 gives 4.2 and so
        // 5. Odd numbers go with the co-brand banner, even ones with the fully branded one.
        QTest::newRow("r = 0") << 0.0f << 1 << "coBrandBanner" << kCoBrand;
        QTest::newRow("r = 0.2") << 0.2f << 2 << "fullBrandBanner" << kFullBrand;
        QTest::newRow("r = 0.5") << 0.5f << 4 << "fullBrandBanner" << kFullBrand;
        QTest::newRow("r = 0.7") << 0.7f << 5 << "coBrandBanner" << kCoBrand;
        // The largest 32-bit draw must still map below 1; a result of exactly 1 would give 7 by
        // the same rule.
        QTest::newRow("r just below 1") << SharedRandom::toUnit(0xffffffffu) << 6 << "fullBrandBanner" << kFullBrand;
    }
    void bannerDraw()
    {
        QFETCH(float, r);
        QFETCH(int, n);
        QFETCH(QString, visible);
        QFETCH(QString, address);
        MainWindow& main = mainWindow();
        ScriptedRandom random({r});
        // Built over the main window's own widgets, so that the draw can be repeated here with a
        // scripted value. The members are filled by position, so their order matters.
        const BannerStrip banners{main.findChild<QWidget*>("topBanner"), main.findChild<LinkLabel*>("forumBanner"),
                                  main.findChild<QWidget*>("bottomBanner"), main.findChild<LinkLabel*>("coBrandBanner"),
                                  main.findChild<LinkLabel*>("fullBrandBanner")};
        QCOMPARE(banners.drawOffer(random), n);
        const QString hidden = visible == "coBrandBanner" ? "fullBrandBanner" : "coBrandBanner";
        auto* shown = main.findChild<LinkLabel*>(visible);
        QVERIFY(shown->isVisible());
        QVERIFY(!main.findChild<LinkLabel*>(hidden)->isVisible());
        // Both banners occupy the same rectangle, so exactly one of them may be visible.
        QCOMPARE(shown->geometry(), main.findChild<LinkLabel*>(hidden)->geometry());
        // A click where the banners lie reaches the one on top.
        UrlRecorder browser;
        QWidget* strip = shown->parentWidget();
        // geometry() is already in the parent's coordinates, which is what childAt() expects, so
        // no mapping is needed.
        QWidget* hit = strip->childAt(shown->geometry().center());
        QCOMPARE(hit, shown);
        QTest::mouseClick(hit, Qt::LeftButton);
        QCOMPARE(browser.addresses(), QStringList{address});

        // The chart ignores the draw, and the choice outlives readings and Back.
        ChartWindow* chart = newChart();
        QVERIFY(chart);
        // Holds for every row, including those where the main window drew the co-brand banner.
        QVERIFY(chart->findChild<LinkLabel*>("fullBrandBanner")->isVisible());
        QVERIFY(!chart->findChild<LinkLabel*>("coBrandBanner")->isVisible());
        chart->findChild<QPushButton*>("backButton")->click();
        // A child counts as visible only if its window is, so this also proves that Back brought
        // the main window up again.
        QVERIFY(main.findChild<LinkLabel*>(visible)->isVisible());
    }

    void bannerCaptions()
    {
        MainWindow& main = mainWindow();
        // The text can be read from a hidden label too, so it does not matter which banner was
        // drawn.
        QCOMPARE(main.findChild<QLabel*>("coBrandBanner")->text(),
                 QString("Co-brand this software for your site.  Increase loyalty and traffic to your site. Put your "
                         "site's name &  link here. See \"Help\" for details.    Click Here for more info on co-branding."));
        QCOMPARE(main.findChild<QLabel*>("fullBrandBanner")->text(),
                 QString("Home Business Opportunity. Start your own Internet business and make money online. Get this "
                         "software fully branded for your website. Click here for more details."));
        QCOMPARE(main.findChild<QLabel*>("fullBrandBanner")->cursor().shape(), Qt::PointingHandCursor);
        // The plain arrow marks the welcome text as no link.
        QCOMPARE(main.findChild<QLabel*>("welcomeLabel")->cursor().shape(), Qt::ArrowCursor);
    }
};

// Supplies the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class lives in a .cpp file.
QTEST_MAIN(TestMenusAndAbout)
#include "test_menus_and_about.moc"
