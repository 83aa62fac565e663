#include <QtTest>

#include <QUrl>
#include <QUrlQuery>

#include "outreach/core/Referral.h"
#include "tests/support/Built.h"

namespace {

Referral valid()
{
    // The two addresses must differ, because equal ones are refused.
    return {QStringLiteral("Ann"), QStringLiteral("ann@example.com"), QStringLiteral("Hello"),
            QStringLiteral("Bob"), QStringLiteral("bob@example.org")};
}

// Index i is the value sent as item taf(i + 1), so index 4, the friend's address, is taf5. The
// data rows use these bare numbers, and reordering the array would change what they mean.
QString Referral::*const kFields[] = {&Referral::senderName, &Referral::senderEmail, &Referral::message,
                                      &Referral::friendName, &Referral::friendEmail};

// The query's values as a web form's server reads them
// (application/x-www-form-urlencoded): "+" is a space, then %XX a byte.
QStringList formValues(const QUrl& url)
{
    QStringList values;
    for (const QByteArray& item : url.query(QUrl::FullyEncoded).toLatin1().split('&')) {
        QByteArray value = item.mid(item.indexOf('=') + 1);
        value.replace('+', ' ');
        values << QString::fromUtf8(QByteArray::fromPercentEncoding(value));
    }
    return values;
}

} // namespace

Q_DECLARE_METATYPE(Referral)

// The referral's rules without the form: what is sent, in which query item,
// and which check refuses it.
class TestReferral : public QObject {
    Q_OBJECT

private slots:
    // Each of the five values arrives in its own item exactly as typed, whatever
    // it holds: no typed character adds, changes or cuts off an item.
    void everyValueArrivesAsTyped_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        const char* names[] = {"name", "e-mail", "message", "friend's name", "friend's e-mail"};
        // Addresses that still pass the checks: an @ and a full stop.
        const QStringList hostile = {"x@y.z&taf1=Mallory", "x@y.z#top", "x@y.z?taf6=http://evil.example/",
                                     "a+b@c.d e%41", QString::fromUtf8("caf\u00e9@\u00fcber.example\r\n")};
        for (int field = 0; field < 5; ++field)
            for (const QString& typed : hostile)
                QTest::addRow("%s: %s", names[field], qPrintable(typed)) << field << typed;
    }
    void everyValueArrivesAsTyped()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        Referral referral = valid();
        referral.*kFields[field] = typed;
        const QUrl url(referral.address());
        QVERIFY(url.isValid());
        QVERIFY(!url.hasFragment());
        QCOMPARE(url.toString(QUrl::RemoveQuery), ForumPage("/qorl-refer-a-friend.php"));
        const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        QCOMPARE(items.size(), 6);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(items[i].first, QStringLiteral("taf%1").arg(i + 1));
            QCOMPARE(items[i].second, i == field ? typed : valid().*kFields[i]);
        }
        QCOMPARE(items[5], qMakePair(QStringLiteral("taf6"), ForumPage("/kestrune/")));
        // And as the web form reads them, where "+" would be a space.
        const QStringList read = formValues(url);
        QCOMPARE(read.size(), 6);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(read[i], i == field ? typed : valid().*kFields[i]);
    }

    // The first check that fails speaks, in the order the user meets them.
    void theFirstFailingCheckSpeaks_data()
    {
        QTest::addColumn<Referral>("referral");
        QTest::addColumn<QString>("expected");
        const auto with = [](std::initializer_list<std::pair<int, const char*>> changes) {
            Referral r = valid();
            for (const auto& [field, value] : changes)
                r.*kFields[field] = QString::fromUtf8(value);
            return r;
        };
        // A null string stands for no problem, matching the value_or in the test.
        QTest::newRow("valid") << valid() << QString();
        QTest::newRow("same addresses") << with({{4, "ann@example.com"}}) << "Please Enter Distinct Email Addresses";
        QTest::newRow("sender without @") << with({{1, "ann.example.com"}}) << "Please Enter Proper Email Address";
        QTest::newRow("friend without @") << with({{4, "bob.example.org"}}) << "Please Enter Proper Email Address";
        QTest::newRow("sender without full stop") << with({{1, "ann@example"}}) << "Please Enter Proper Email Address";
        QTest::newRow("friend without full stop") << with({{4, "bob@example"}}) << "Please Enter Proper Email Address";
        // The name is empty too, yet the address message must win.
        QTest::newRow("addresses before names") << with({{0, ""}, {4, "bob@example"}})
                                                << "Please Enter Proper Email Address";
        // The form's own prompt, left in place, counts as no name.
        QTest::newRow("name before message") << with({{0, "Your Name"}, {2, ""}}) << "Please Enter Your Name";
        QTest::newRow("message before friend's name") << with({{2, "Your Message"}, {3, ""}})
                                                      << "Please Enter Your Message";
        QTest::newRow("friend's name prompt") << with({{3, "Friend's Name"}}) << "Please Enter Your Friend's Name";
        QTest::newRow("friend's name empty") << with({{3, ""}}) << "Please Enter Your Friend's Name";
    }
    void theFirstFailingCheckSpeaks()
    {
        QFETCH(Referral, referral);
        QFETCH(QString, expected);
        QCOMPARE(referral.problem().value_or(QString()), expected);
    }

    // The longest address the browser can be handed is sent; one character
    // more is refused rather than cut off.
    void theLongestAddressIsSentAndNoLonger()
    {
        Referral referral = valid();
        referral.message.clear();
        // The message has to be empty here: with Hello left in, its five characters would count as
        // used and the final address would end five short. An m needs no escaping, so each adds
        // exactly one character.
        const qsizetype room = Referral::kLongestAddress - referral.address().size();
        referral.message = QString(room, QLatin1Char('m'));
        QCOMPARE(referral.address().size(), Referral::kLongestAddress);
        QCOMPARE(referral.problem(), std::nullopt);
        referral.message += QLatin1Char('m');
        QCOMPARE(referral.problem(), QString("Your Referral Is Too Long To Be Sent"));
    }
};

QTEST_APPLESS_MAIN(TestReferral)
#include "test_referral.moc"
