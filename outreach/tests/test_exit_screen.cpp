#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "toolkit/Form.h"
#include "links/LinkLabel.h"
#include "tests/support/ProgramState.h"
#include "toolkit/Shutdown.h"
#include "tests/support/UrlRecorder.h"
#include "outreach/ExitScreen.h"
#include "tests/support/Built.h"

namespace {
const QString kForum = ForumPage();
} // namespace

class TestExitScreen : public QObject {
    Q_OBJECT

    ProgramState m_state;

    ExitScreen& screen() { return ExitScreen::instance(); }
    template <class T>
    T* child(const char* name)
    {
        auto* found = screen().findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

private slots:
    void init() { m_state.reset(); }
    void cleanup() { ProgramState::destroyWindows(); }

    void loadingHiddenNeitherShowsNorFlashes()
    {
        Forms::Hide(screen());
        QVERIFY(screen().isLoaded());
        QVERIFY(!screen().isVisible());
        QVERIFY(screen().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(screen().testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(screen().windowTitle(), BuiltCaption());
        const QString message = child<QLabel>("messageLabel")->text();
        Forms::Show(screen());
        QVERIFY(screen().isVisible());
        // Showing again draws no new message.
        QCOMPARE(child<QLabel>("messageLabel")->text(), message);
    }

    void supportMessagesComeUpAboutAQuarterEach()
    {
        QMap<QString, int> seen;
        for (int i = 0; i < 400; ++i) {
            Forms::Hide(screen());
            seen[child<QLabel>("messageLabel")->text()]++;
            Forms::Unload(screen());
            ProgramState::flushDeletes();
            Shutdown::ResetForTesting();
            Forms::RefuseNewLoads(false);
        }
        QCOMPARE(seen.size(), 4);
        for (int index = 0; index < 4; ++index) {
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
        Forms::Hide(screen());
        const QString text = child<QLabel>("downloadLabel")->text();
        QCOMPARE(text.size(), 618);
        QVERIFY(text.contains(QString::fromUtf8("world\u2019s largest")));
        QVERIFY(text.contains("interests." + QString(61, ' ') + "All the programs"));
        QVERIFY(text.endsWith("friends and family. "));
    }

    void visitBoxNeverStaysChecked()
    {
        Forms::Show(screen());
        UrlRecorder browser;
        auto* box = child<QCheckBox>("visitForumBox");
        QCOMPARE(box->text(), QString("Click Here To Visit www.Vessomar.com Now"));
        box->click();
        QVERIFY(!box->isChecked());
        box->click();
        box->setChecked(true);
        QVERIFY(!box->isChecked());
        QCOMPARE(browser.addresses(), (QStringList{kForum, kForum, kForum}));
    }

    void familyLinkOpensItsPage()
    {
        Forms::Show(screen());
        UrlRecorder browser;
        auto* link = child<LinkLabel>("downloadLink");
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(browser.addresses(), QStringList{ForumPage("/orbalinsoftwares")});
    }

    void exitButtonAndCloseBoxEndTheProgram()
    {
        Forms::Show(screen());
        child<QPushButton>("exitButton")->click();
        QCOMPARE(m_state.ends, QList<int>{0});
        ProgramState::flushDeletes();

        init();
        Forms::Show(screen());
        screen().close();
        QCOMPARE(m_state.ends, QList<int>{0});
    }

    void tabOrder()
    {
        Forms::Show(screen());
        QStringList chain;
        QWidget* w = child<QWidget>("exitButton");
        for (int i = 0; i < 10; ++i) {
            chain << w->objectName();
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled());
        }
        QCOMPARE(chain, (QStringList{"exitButton", "visitForumBox", "iconLabel", "nameEdit", "referButton", "emailEdit",
                                     "friendEmailEdit", "friendNameEdit", "messageEdit", "exitButton"}));
    }
};

QTEST_MAIN(TestExitScreen)
#include "test_exit_screen.moc"
