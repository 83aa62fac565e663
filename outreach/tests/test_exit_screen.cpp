#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/forms/Form.h"
#include "links/LinkLabel.h"
#include "tests/support/ProgramState.h"
#include "app/forms/Shutdown.h"
#include "tests/support/UrlRecorder.h"
#include "outreach/frmNagScreen2.h"

namespace {
const QString kForum = QStringLiteral("http://www.vessomar.com");
} // namespace

class TestExitScreen : public QObject {
    Q_OBJECT

    ProgramState m_state;

    FrmNagScreen2& screen() { return FrmNagScreen2::instance(); }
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
        QCOMPARE(screen().windowTitle(), QString("Kestrune v1.15"));
        const QString message = child<QLabel>("Label2")->text();
        Forms::Show(screen());
        QVERIFY(screen().isVisible());
        // Showing again draws no new message.
        QCOMPARE(child<QLabel>("Label2")->text(), message);
    }

    void supportMessagesComeUpAboutAQuarterEach()
    {
        QMap<QString, int> seen;
        for (int i = 0; i < 400; ++i) {
            Forms::Hide(screen());
            seen[child<QLabel>("Label2")->text()]++;
            Forms::Unload(screen());
            ProgramState::flushDeletes();
            Shutdown::ResetForTesting();
            Forms::RefuseNewLoads(false);
        }
        QCOMPARE(seen.size(), 4);
        for (int index = 0; index < 4; ++index) {
            const int count = seen.value(FrmNagScreen2::SupportMessage(index));
            QVERIFY2(count > 50 && count < 150, qPrintable(QString::number(count)));
        }
    }

    void supportMessageTexts()
    {
        QCOMPARE(FrmNagScreen2::SupportMessage(1),
                 QString("Visit Vessomar.com regularly. Support Vessomar.com by taking part in the discussions "
                         "and other activities. These softwares cannot be supported and maintained, without you "
                         "regularly visiting Vessomar.com"));
        QCOMPARE(FrmNagScreen2::SupportMessage(2),
                 QString("Vessomar.com is a FREE online discussion forum for all things mystic. To help "
                         "Vessomar.com develop and maintain this software visit Vessomar regularly."));
        QVERIFY(FrmNagScreen2::SupportMessage(0).startsWith("Orbalin Softwares, such as this can be created"));
        QVERIFY(FrmNagScreen2::SupportMessage(3).endsWith("activites to help us maintain and develop more Orbalin Softwares."));
    }

    void downloadText()
    {
        Forms::Hide(screen());
        const QString text = child<QLabel>("Label3")->text();
        QCOMPARE(text.size(), 618);
        QVERIFY(text.contains(QString::fromUtf8("world\u2019s largest")));
        QVERIFY(text.contains("interests." + QString(61, ' ') + "All the programs"));
        QVERIFY(text.endsWith("friends and family. "));
    }

    void visitBoxNeverStaysChecked()
    {
        Forms::Show(screen());
        UrlRecorder browser;
        auto* box = child<QCheckBox>("Check1");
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
        auto* link = child<LinkLabel>("lblGoToHome");
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(browser.addresses(), QStringList{"http://www.vessomar.com/orbalinsoftwares"});
    }

    void exitButtonAndCloseBoxEndTheProgram()
    {
        Forms::Show(screen());
        child<QPushButton>("cmdClose")->click();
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
        QWidget* w = child<QWidget>("cmdClose");
        for (int i = 0; i < 10; ++i) {
            chain << w->objectName();
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled());
        }
        QCOMPARE(chain, (QStringList{"cmdClose", "Check1", "Picture1", "txtName", "cmdSubmit", "txtEmail",
                                     "txtFriendEmail", "txtFriendName", "txtMessage", "cmdClose"}));
    }
};

QTEST_MAIN(TestExitScreen)
#include "test_exit_screen.moc"
