#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/AppSetup.h"
#include "outreach/CoBrand.h"
#include "tests/support/FakeWaitClock.h"
#include "engine/Interpretation.h"
#include "links/LinkLabel.h"
#include "tests/support/ModalAnswer.h"
#include "engine/Reading.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/ProgramState.h"
#include "app/forms/Shutdown.h"
#include "tests/support/UrlRecorder.h"
#include "tests/support/UseControl.h"
#include "app/frmAbout.h"
#include "chart/frmDisplay.h"
#include "app/frmMain.h"

using namespace std::chrono_literals;

namespace {

const QString kForum = "http://www.vessomar.com";
const QString kHelp = "http://www.vessomar.com/kestrune/kestrune-help.html";
const QString kDownload = "http://www.vessomar.com/kestrune/download-kestrune.html";
const QString kDonate = "http://help.vessomar.com/donate.html";
const QString kFullBrand = "http://help.vessomar.com/fully-branded.html";
const QString kCoBrand = "http://help.vessomar.com/co-brand.html";

// The menu bar as text: "Title[item|-|item]" for drop-downs, the bare caption
// for commands on the bar; disabled items in parentheses.
QString describe(QMenuBar* bar)
{
    QStringList parts;
    for (QAction* action : bar->actions()) {
        QString part = action->isEnabled() ? action->text() : "(" + action->text() + ")";
        if (QMenu* menu = action->menu()) {
            QStringList items;
            for (QAction* item : menu->actions()) {
                items << (item->isSeparator() ? "-" : item->text());
                if (!item->shortcut().isEmpty() || item->isCheckable())
                    items.last() += "!";
            }
            part += "[" + items.join('|') + "]";
        }
        parts << part;
    }
    return parts.join(' ');
}

// A chart window as the user gets one: through a reading on the main window.
FrmDisplay* newChart()
{
    FakeWaitClock clock(500ms);
    FrmMain::instance().findChild<QPushButton*>("cmdProceed")->click();
    for (Form* form : Forms::Loaded())
        if (auto* chart = dynamic_cast<FrmDisplay*>(form))
            return chart;
    qFatal("no chart after a reading");
}

} // namespace

class TestMenusAndAbout : public QObject {
    Q_OBJECT

    ProgramState m_state;
    QWidget* window(const QString& which) { return which == "main" ? static_cast<QWidget*>(&FrmMain::instance()) : newChart(); }

private slots:
    void initTestCase() { SetUpApplication(); }
    void init()
    {
        m_state.reset();
        Forms::Show(FrmMain::instance());
    }
    void cleanup() { ProgramState::destroyWindows(); }

    void menuBars()
    {
        QCOMPARE(describe(FrmMain::instance().menuBar()),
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
            const QByteArray w = which.toLatin1();
            QTest::addRow("%s online help", w.data()) << which << "mnuOnline" << kHelp;
            QTest::addRow("%s visit", w.data()) << which << "mnuVisit" << kForum;
            QTest::addRow("%s update", w.data()) << which << "mnuUpdate" << kDownload;
            QTest::addRow("%s donate", w.data()) << which << "mnuDonate" << kDonate;
            QTest::addRow("%s make money (switched off)", w.data()) << which << "mnuMakeMoneyOnline" << "";
            QTest::addRow("%s forum label", w.data()) << which << "Label61" << kForum;
        }
        QTest::newRow("chart heading") << "chart" << "Label1" << kFullBrand;
        QTest::newRow("main welcome text") << "main" << "Label1" << "";
    }
    void commandsOpenTheirPages()
    {
        QFETCH(QString, which);
        QFETCH(QString, control);
        QFETCH(QString, address);
        QWidget* w = window(which);
        UrlRecorder browser;
        for (int i = 0; i < 2; ++i)
            UseControl(w, control);
        const QStringList expected = address.isEmpty() ? QStringList() : QStringList{address, address};
        QCOMPARE(browser.addresses(), expected);
        QVERIFY(w->isVisible());
        if (auto* label = qobject_cast<LinkLabel*>(w->findChild<QLabel*>(control)); label && control == "Label61")
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    }

    void aboutWindow()
    {
        UrlRecorder browser;
        QString title, description, home, offer, details;
        bool modal = false, ownerless = false, isDefault = false, stayedOpen = false;
        AnswerNextModal([&](QWidget* box) {
            title = box->windowTitle();
            modal = box->isModal() && QApplication::activeModalWidget() == box;
            ownerless = box->parentWidget() == nullptr;
            description = box->findChild<QLabel*>("Label1")->text();
            home = box->findChild<QLabel*>("lblHomePage")->text();
            offer = box->findChild<QLabel*>("Label6")->text();
            details = box->findChild<QLabel*>("Label5")->text();
            isDefault = box->findChild<QPushButton*>("cmdOK")->isDefault() &&
                        box->focusWidget() == box->findChild<QPushButton*>("cmdOK");
            QTest::mouseClick(box->findChild<QLabel*>("lblHomePage"), Qt::LeftButton);
            QTest::mouseClick(box->findChild<QLabel*>("Label5"), Qt::LeftButton);
            stayedOpen = box->isVisible();
            box->findChild<QPushButton*>("cmdOK")->click();
        });
        FrmMain::instance().findChild<QAction*>("mnuAbout")->trigger();
        QCOMPARE(title, QString("Kestrune v1.15"));
        QVERIFY(modal && ownerless && isDefault && stayedOpen);
        QVERIFY(description.startsWith("Kestrune is a fortune-telling software based on the Persian form of geomancy. "
                                       "The Kumalak chart gives a relation between the different elements of nature "
                                       "and the parts of your body. "));
        QCOMPARE(home, QString("Click here to visit http://www.vessomar.com"));
        QCOMPARE(offer, QString("Home Business Opportunity. Start your own Internet business and make money online. "
                                "Get this software fully branded for your website."));
        QCOMPARE(details, QString("Click here for more details"));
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
        QList<QPointer<QWidget>> opened;
        for (int i = 0; i < 2; ++i) {
            AnswerNextModal([&](QWidget* box) {
                opened << box;
                QTest::keyClick(box, Qt::Key(key));
            });
            newChart()->findChild<QAction*>("mnuAbout")->trigger();
            QVERIFY(!QApplication::activeModalWidget());
            ProgramState::flushDeletes();
        }
        QCOMPARE(opened.size(), 2);
        QVERIFY(opened[0].isNull() && opened[1].isNull());
    }

    // The about box opened during the preparation holds the sequence; once it
    // closes after the wait's time ran out, the sequence goes straight on.
    void aboutHoldsThePreparation()
    {
        FakeWaitClock clock(50ms);
        bool chartWhileOpen = true;
        clock.at(2s, [&] {
            AnswerNextModal([&](QWidget* box) {
                clock.advance(60s);
                chartWhileOpen = false;
                for (Form* form : Forms::Loaded())
                    chartWhileOpen |= dynamic_cast<FrmDisplay*>(form) != nullptr;
                box->close();
            });
            FrmMain::instance().findChild<QAction*>("mnuAbout")->trigger();
        });
        FrmMain::instance().findChild<QPushButton*>("cmdProceed")->click();
        QVERIFY(!chartWhileOpen);
        // The first wait ends as soon as the box is gone; the other two follow in full.
        QVERIFY(clock.sinceStart() >= 68s && clock.sinceStart() < 68s + 200ms);
    }

    void bannerDraw_data()
    {
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("address");
        QTest::newRow("r = 0") << 0.0f << 1 << "lblCobrand" << kCoBrand;
        QTest::newRow("r = 0.2") << 0.2f << 2 << "lblFullBrand" << kFullBrand;
        QTest::newRow("r = 0.5") << 0.5f << 4 << "lblFullBrand" << kFullBrand;
        QTest::newRow("r = 0.7") << 0.7f << 5 << "lblCobrand" << kCoBrand;
        QTest::newRow("r just below 1") << SharedRandom::toUnit(0xffffffffu) << 6 << "lblFullBrand" << kFullBrand;
    }
    void bannerDraw()
    {
        QFETCH(float, r);
        QFETCH(int, n);
        QFETCH(QString, visible);
        QFETCH(QString, address);
        FrmMain& main = FrmMain::instance();
        ScriptedRandom random({r});
        CoBrand_Randomize(main.findChild<QWidget*>("lblCobrand"), main.findChild<QWidget*>("lblFullBrand"), random);
        QCOMPARE(int(intCoBrandRandomNumber), n);
        const QString hidden = visible == "lblCobrand" ? "lblFullBrand" : "lblCobrand";
        auto* shown = main.findChild<LinkLabel*>(visible);
        QVERIFY(shown->isVisible());
        QVERIFY(!main.findChild<LinkLabel*>(hidden)->isVisible());
        QCOMPARE(shown->geometry(), main.findChild<LinkLabel*>(hidden)->geometry());
        // A click where the banners lie reaches the one on top.
        UrlRecorder browser;
        QWidget* strip = shown->parentWidget();
        QWidget* hit = strip->childAt(shown->geometry().center());
        QCOMPARE(hit, shown);
        QTest::mouseClick(hit, Qt::LeftButton);
        QCOMPARE(browser.addresses(), QStringList{address});

        // The chart ignores the draw, and the choice outlives readings and Back.
        FakeWaitClock clock(200ms);
        main.findChild<QPushButton*>("cmdProceed")->click();
        FrmDisplay* chart = nullptr;
        for (Form* form : Forms::Loaded())
            if (auto* c = dynamic_cast<FrmDisplay*>(form))
                chart = c;
        QVERIFY(chart);
        QVERIFY(chart->findChild<LinkLabel*>("lblFullBrand")->isVisible());
        QVERIFY(!chart->findChild<LinkLabel*>("lblCobrand")->isVisible());
        chart->findChild<QPushButton*>("cmdBack")->click();
        QVERIFY(main.findChild<LinkLabel*>(visible)->isVisible());
    }

    void bannerCaptions()
    {
        FrmMain& main = FrmMain::instance();
        QCOMPARE(main.findChild<QLabel*>("lblCobrand")->text(),
                 QString("Co-brand this software for your site.  Increase loyalty and traffic to your site. Put your "
                         "site's name &  link here. See \"Help\" for details.    Click Here for more info on co-branding."));
        QCOMPARE(main.findChild<QLabel*>("lblFullBrand")->text(),
                 QString("Home Business Opportunity. Start your own Internet business and make money online. Get this "
                         "software fully branded for your website. Click here for more details."));
        QCOMPARE(main.findChild<QLabel*>("lblFullBrand")->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(main.findChild<QLabel*>("Label1")->cursor().shape(), Qt::ArrowCursor);
    }
};

QTEST_MAIN(TestMenusAndAbout)
#include "test_menus_and_about.moc"
