/*
 * Checks that opening a page hands over the right address, that launching a browser leaks nothing
 * to standard error, and that captions and link labels behave. The launcher test installs the real
 * URL handlers, points PATH at a directory of its own and puts both back before its checks,
 * because the other tests share the same process. The page tests go through UrlRecorder instead,
 * so they compare addresses without a browser.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <unistd.h>

#include "links/BrowserLauncher.h"

#include "links/LinkCaptions.h"
#include "links/LinkLabel.h"
#include "tests/support/UrlRecorder.h"
#include "links/Pages.h"
#include "tests/support/Built.h"

// Lets Page travel through the QVariant-based columns that addColumn and QFETCH use.
Q_DECLARE_METATYPE(Page)

class TestLinks : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Runs `open` with this process's standard error caught in a file and
    // returns what was written there, Qt's own messages included.
    static QByteArray& messages()
    {
        // Static because a Qt message handler is a plain function pointer: the lambda that fills
        // this cannot capture anything.
        static QByteArray caught;
        return caught;
    }
    QByteArray standardErrorOf(const std::function<void()>& open)
    {
        messages().clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { messages() += text.toUtf8() + '\n'; });
        const QString caught = m_dir.filePath("stderr.txt");
        QFile file(caught);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return "<cannot catch>";
        // Output still buffered from earlier has to leave before descriptor 2 is redirected, or it
        // would be counted as written by `open`.
        std::fflush(stderr);
        // Redirecting the descriptor itself, not just the stdio stream, also catches what a child
        // process inheriting it would write.
        const int saved = ::dup(2);
        ::dup2(file.handle(), 2);
        open();
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        qInstallMessageHandler(previous);
        file.close();
        // Reopening starts reading at the beginning of the file.
        file.open(QIODevice::ReadOnly);
        return file.readAll() + messages();
    }

private slots:
#ifndef Q_OS_WIN
    // xdg-open is the desktop's launcher on Unix; Windows's is the shell's, through Qt.
    // A launch that fails, or a browser that complains, writes nothing of the
    // address (which may carry what the user typed) to standard error.
    void theLauncherIsSilent_data()
    {
        QTest::addColumn<bool>("browserThere");
        QTest::newRow("a browser that fails noisily") << true;
        QTest::newRow("no xdg-open at all") << false;
    }
    void theLauncherIsSilent()
    {
        QFETCH(bool, browserThere);
        // Each row gets its own directory, so the script written for the first row cannot be found
        // by the second.
        const QString bin = m_dir.filePath(QStringLiteral("bin-") + QTest::currentDataTag());
        QVERIFY(QDir().mkpath(bin));
        const QString seen = m_dir.filePath(QStringLiteral("seen-") + QTest::currentDataTag());
        if (browserThere) {
            QFile script(bin + "/xdg-open");
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QString("#!/bin/sh\nprintf '%s\\n' \"$1\" > '%1'\necho \"cannot open $1\" >&2\nexit 3\n")
                             .arg(seen).toUtf8());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.toUtf8());
        BrowserLauncher::Install();
        const QString address = ForumPage("/qorl-refer-a-friend.php?taf1=Secret%20Name");
        const QByteArray said = standardErrorOf([&] {
            OpenAddress(QUrl(address));
            if (browserThere)
                QTRY_VERIFY(QFile::exists(seen));
            // The launch is detached, so late output needs time to arrive. The shell also creates
            // the `seen` file before printf fills it, so its existence alone does not mean the
            // address is complete.
            QTest::qWait(200);
        });
        qputenv("PATH", path);
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        QVERIFY2(!said.contains("Secret"), said.constData());
        QVERIFY2(!said.contains(QUrl(ForumPage()).host().toUtf8()), said.constData());
        if (browserThere) {
            QFile got(seen);
            QVERIFY(got.open(QIODevice::ReadOnly));
            // trimmed() drops the newline from printf. The %20 must arrive still encoded, not as a
            // space.
            QCOMPARE(got.readAll().trimmed(), address.toUtf8());
        }
    }

#endif

    void pagesOpenTheirAddresses_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("address");
        QTest::newRow("forum home") << Page::ForumHome << ForumPage();
        QTest::newRow("online help") << Page::OnlineHelp << ForumPage("/kestrune/kestrune-help.html");
        QTest::newRow("download") << Page::Download << ForumPage("/kestrune/download-kestrune.html");
        QTest::newRow("family") << Page::Family << ForumPage("/orbalinsoftwares");
        QTest::newRow("donation") << Page::Donation << HelpPage("/donate.html");
        QTest::newRow("fully branded") << Page::FullBrand << HelpPage("/fully-branded.html");
        QTest::newRow("co-brand") << Page::CoBrand << HelpPage("/co-brand.html");
    }
    void pagesOpenTheirAddresses()
    {
        QFETCH(Page, page);
        QFETCH(QString, address);
        UrlRecorder browser;
        OpenPage(page);
        // Opened twice to show that a repeated address is handed over again, not merged with the
        // first.
        OpenPage(page);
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
        // Only the first left click counts: the right click does not, nor does the press at x = 5
        // released at x = 300, outside the 100-pixel label.
        QCOMPARE(clicks.count(), 1);
        // From the keyboard too.
        QTest::keyClick(&label, Qt::Key_Return);
        QTest::keyClick(&label, Qt::Key_Space);
        QTest::keyClick(&label, Qt::Key_A);
        // Return and Space add one each to the earlier click, 1 + 2 = 3; the A key adds nothing.
        QCOMPARE(clicks.count(), 3);
    }

    void anInvalidAddressIsIgnoredQuietly()
    {
        UrlRecorder browser;
        // The bracket opens an IPv6 host that is never closed, which makes the QUrl invalid.
        OpenAddress(QUrl(QString("http://[bad")));
        QVERIFY(browser.urls.isEmpty());
    }
};

QTEST_MAIN(TestLinks)
#include "test_links.moc"
