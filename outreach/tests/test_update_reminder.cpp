#include <QtTest>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "tests/support/ModalAnswer.h"
#include "outreach/Scrambler.h"
#include "outreach/Settings.h"
#include "outreach/UpdateReminder.h"
#include "tests/support/UrlRecorder.h"

namespace {
const QString kDownload = QStringLiteral("http://www.vessomar.com/kestrune/download-kestrune.html");
const QDate kToday(2026, 12, 18);
} // namespace

class TestUpdateReminder : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;
    int m_asked = 0;

    QString stored() { return SettingsStore::Read("Duration").value_or("<unreadable>"); }
    void store(const QString& date) { QVERIFY(modHelp::WriteSetting("Duration", date)); }
    QByteArray fileBytes()
    {
        QFile f(m_file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::function<bool()> answer(bool yes)
    {
        return [this, yes] {
            ++m_asked;
            return yes;
        };
    }

private slots:
    void init()
    {
        m_file = m_dir.filePath(QStringLiteral("kestrune-%1.conf").arg(QTest::currentTestFunction()) +
                                QTest::currentDataTag());
        QFile::remove(m_file);
        SettingsStore::UseFileForTesting(m_file);
        m_asked = 0;
    }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void firstStartAsksNothingAndStoresToday()
    {
        UrlRecorder browser;
        UpdateReminder::Check(kToday, answer(true));
        QCOMPARE(m_asked, 0);
        QCOMPARE(stored(), QString("2026-12-18"));
        QVERIFY(browser.urls.isEmpty());
        // Scrambled on disk: neither the plain name nor the plain date.
        const QByteArray bytes = fileBytes();
        QVERIFY(bytes.contains("[Settings]"));
        QVERIFY(!bytes.contains("Duration"));
        QVERIFY(!bytes.contains("2026"));
    }

    void fifteenDaysApartAsk_data()
    {
        QTest::addColumn<int>("daysFromToday");
        QTest::addColumn<bool>("asks");
        QTest::newRow("14 before") << -14 << false;
        QTest::newRow("15 before") << -15 << true;
        QTest::newRow("a year before") << -365 << true;
        QTest::newRow("same day") << 0 << false;
        QTest::newRow("14 after") << 14 << false;
        QTest::newRow("15 after") << 15 << true;
    }
    void fifteenDaysApartAsk()
    {
        QFETCH(int, daysFromToday);
        QFETCH(bool, asks);
        const QString then = kToday.addDays(daysFromToday).toString(Qt::ISODate);
        store(then);
        const QByteArray before = fileBytes();
        UpdateReminder::Check(kToday, answer(false));
        QCOMPARE(m_asked, asks ? 1 : 0);
        QCOMPARE(stored(), asks ? QString("2026-12-18") : then);
        if (!asks)
            QCOMPARE(fileBytes(), before);
    }

    void yesStoresTodayThenOpensTheDownloadPage()
    {
        store("2026-11-01");
        UrlRecorder browser;
        QString storedWhenOpened;
        browser.onOpen = [&](const QUrl&) { storedWhenOpened = stored(); };
        UpdateReminder::Check(kToday, answer(true));
        QCOMPARE(browser.addresses(), QStringList{kDownload});
        QCOMPARE(storedWhenOpened, QString("2026-12-18"));
        QCOMPARE(stored(), QString("2026-12-18"));
        // Asked once: the next start within 14 days is quiet.
        UpdateReminder::Check(kToday.addDays(3), answer(true));
        QCOMPARE(m_asked, 1);
    }

    void noStoresTodayAndOpensNothing()
    {
        store("2026-11-01");
        UrlRecorder browser;
        UpdateReminder::Check(kToday, answer(false));
        QCOMPARE(m_asked, 1);
        QVERIFY(browser.urls.isEmpty());
        QCOMPARE(stored(), QString("2026-12-18"));
    }

    void unreadableDateIsLeftAlone_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("not a date") << "soon";
        QTest::newRow("two-digit year") << "12/18/26";
        QTest::newRow("impossible day") << "2026-02-30";
        QTest::newRow("date and time") << "2026-11-01T10:00:00";
    }
    void unreadableDateIsLeftAlone()
    {
        QFETCH(QString, value);
        store(value);
        UpdateReminder::Check(kToday, answer(true));
        UpdateReminder::Check(kToday, answer(true));
        QCOMPARE(m_asked, 0);
        QCOMPARE(stored(), value);
    }

    void plainNameIsNeverRead()
    {
        {
            QSettings raw(m_file, QSettings::IniFormat);
            raw.setValue("Settings/Duration", "2026-01-01");
        }
        UpdateReminder::Check(kToday, answer(true));
        QCOMPARE(m_asked, 0);
        QCOMPARE(stored(), QString("2026-12-18"));
    }

    void readOnlyStoreOpensNothingEvenAfterYes()
    {
        store("2026-11-01");
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadUser);
        if (QFileInfo(m_file).isWritable())
            QSKIP("running with rights that ignore file permissions");
        UrlRecorder browser;
        UpdateReminder::Check(kToday, answer(true));
        QVERIFY(browser.urls.isEmpty());
        QCOMPARE(stored(), QString("2026-11-01"));
    }

    void corruptOrEmptyStoreNeverBreaksStartUp_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe[[[=\n\x01", 10);
        QTest::newRow("list value") << QByteArray("[Settings]\nuvp{hy|K=a, b, c\n");
    }
    void corruptOrEmptyStoreNeverBreaksStartUp()
    {
        QFETCH(QByteArray, bytes);
        QFile f(m_file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        UpdateReminder::Check(kToday, answer(true));
        QVERIFY(m_asked <= 1);
    }

    // The stored date reads back as the same day whatever the locale, also
    // when the locale changed between two runs.
    void dateSurvivesEveryLocale()
    {
        const QStringList locales{"C", "en_US", "de_DE", "hi_IN", "ar_EG", "fa_IR", "ja_JP"};
        for (const QString& writer : locales) {
            QLocale::setDefault(QLocale(writer));
            store(UpdateReminder::DateToText(kToday.addDays(-20)));
            for (const QString& reader : locales) {
                QLocale::setDefault(QLocale(reader));
                QCOMPARE(UpdateReminder::DateFromText(stored()), kToday.addDays(-20));
            }
            UpdateReminder::Check(kToday, answer(false));
        }
        QCOMPARE(m_asked, locales.size());
    }

    void theQuestionAsAsked()
    {
        store(QDate::currentDate().addDays(-30).toString(Qt::ISODate));
        UrlRecorder browser;
        SeenBox box;
        AnswerNextBox(&box, QMessageBox::No);
        modHelp::CheckUpdateReminder();
        QVERIFY(box.seen);
        QCOMPARE(box.text, QString("There maybe an update to this software available\rDo you want to check for an update?"));
        QCOMPARE(box.title, QString("Kestrune"));
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.defaultButton, QMessageBox::Yes);
        QVERIFY(browser.urls.isEmpty());
        QCOMPARE(stored(), QDate::currentDate().toString(Qt::ISODate));
    }
};

QTEST_MAIN(TestUpdateReminder)
#include "test_update_reminder.moc"
