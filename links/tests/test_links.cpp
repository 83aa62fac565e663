#include <QtTest>

#include <QCheckBox>
#include <QLabel>

#include "links/LinkCaptions.h"
#include "links/LinkLabel.h"
#include "tests/support/UrlRecorder.h"
#include "links/modHelpLinks.h"

using Opener = void (*)();
Q_DECLARE_METATYPE(Opener)

class TestLinks : public QObject {
    Q_OBJECT

private slots:
    void openersOpenTheirPages_data()
    {
        QTest::addColumn<Opener>("opener");
        QTest::addColumn<QString>("address");
        QTest::newRow("forum home") << Opener(modHelp::OpenForumHome) << "http://www.vessomar.com";
        QTest::newRow("online help") << Opener(modHelp::OpenOnlineHelp)
                                     << "http://www.vessomar.com/kestrune/kestrune-help.html";
        QTest::newRow("download") << Opener(modHelp::OpenDownloadPage)
                                  << "http://www.vessomar.com/kestrune/download-kestrune.html";
        QTest::newRow("family") << Opener(modHelp::OpenFamilyPage) << "http://www.vessomar.com/orbalinsoftwares";
        QTest::newRow("donation") << Opener(modHelp::OpenDonationPage) << "http://help.vessomar.com/donate.html";
        QTest::newRow("fully branded") << Opener(modHelp::OpenFullBrandPage)
                                       << "http://help.vessomar.com/fully-branded.html";
        QTest::newRow("co-brand") << Opener(modHelp::OpenCoBrandPage) << "http://help.vessomar.com/co-brand.html";
    }
    void openersOpenTheirPages()
    {
        QFETCH(Opener, opener);
        QFETCH(QString, address);
        UrlRecorder browser;
        opener();
        opener();
        QCOMPARE(browser.addresses(), (QStringList{address, address}));
    }

    void captionsNameTheForumHost()
    {
        QLabel label;
        LinkCaptions::SetForumBoard(&label);
        QCOMPARE(label.text(), QString("The Most Popular Online Mystic Discussion Board. Best Resource For "
                                       "Everything Mystic. Visit www.Vessomar.com Now"));
        QCheckBox box;
        LinkCaptions::SetVisitForum(&box);
        QCOMPARE(box.text(), QString("Click Here To Visit www.Vessomar.com Now"));
    }

    void linkLabelClicksOnlyOnARealClick()
    {
        LinkLabel label;
        label.resize(100, 20);
        QSignalSpy clicks(&label, &LinkLabel::clicked);
        QTest::mouseClick(&label, Qt::LeftButton);
        QTest::mouseClick(&label, Qt::RightButton);
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(300, 5));
        QCOMPARE(clicks.count(), 1);
        // From the keyboard too.
        QTest::keyClick(&label, Qt::Key_Return);
        QTest::keyClick(&label, Qt::Key_Space);
        QTest::keyClick(&label, Qt::Key_A);
        QCOMPARE(clicks.count(), 3);
    }

    void anInvalidAddressIsIgnoredQuietly()
    {
        UrlRecorder browser;
        modHelp::OpenUrl(QString("http://[bad"));
        QVERIFY(browser.urls.isEmpty());
    }
};

QTEST_MAIN(TestLinks)
#include "test_links.moc"
