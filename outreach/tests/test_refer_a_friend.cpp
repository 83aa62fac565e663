/*
 * Drives the exit screen through its refer-a-friend form and checks both what the user is told and
 * what address goes to the browser. Tests fill the boxes by object name and press the button
 * through submit(). Message boxes are caught by an answerer that has to be armed before the action
 * that raises them, and opened addresses by a UrlRecorder that has to exist before the submit. A
 * new screen is built for each test and each data row, so no row depends on boxes another one
 * filled.
 */
#include <QtTest>

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>

#include "tests/support/ModalAnswer.h"
#include "tests/support/ProgramState.h"
#include "toolkit/Shutdown.h"
#include "tests/support/UrlRecorder.h"
#include "outreach/ExitScreen.h"
#include "outreach/core/Referral.h"
#include "tests/support/Built.h"

namespace {
// Stands in a data row for "leave this box alone", so that its initial prompt is tested. It
// differs from an empty string, which set() does write into the box.
constexpr const char* kUntouched = "<prompt>";
} // namespace

class TestReferAFriend : public QObject {
    Q_OBJECT

    ProgramState m_state;
    ExitScreen* m_screen = nullptr;

    // The name has to match the object name exactly: findChild gives null for an unknown one, and
    // the callers use the result unchecked.
    QLineEdit* box(const char* name) { return m_screen->findChild<QLineEdit*>(QLatin1String(name)); }
    QPlainTextEdit* message() { return m_screen->findChild<QPlainTextEdit*>("messageEdit"); }
    void set(const char* name, const QString& text)
    {
        if (text != QLatin1String(kUntouched))
            box(name)->setText(text);
    }
    // Presses the button; returns the message shown, or "" when none came up.
    QString submit()
    {
        // The answerer writes into `seen` through a pointer, so `seen` has to outlive the click
        // and the event processing after it.
        SeenBox seen;
        QObject watching;
        // Armed before the click, because a modal box opened by the click holds it until someone
        // answers.
        AnswerNextBox(&seen, QMessageBox::Ok, &watching);
        m_screen->findChild<QPushButton*>("referButton")->click();
        QCoreApplication::processEvents();
        if (seen.seen) {
            // A box with the wrong icon or title yields a text that no test expects, so the
            // caller's comparison fails instead of passing on the message alone.
            if (seen.icon != QMessageBox::Critical || seen.title != QLatin1String("Kestrune"))
                return QStringLiteral("<wrong box>");
            return seen.text;
        }
        return QString();
    }
    // Leaves the message box untouched. Its initial text is "Your Message" plus a line break,
    // which differs from the bare prompt and so passes as a message.
    void fillValid()
    {
        set("nameEdit", "Ann");
        set("emailEdit", "ann@example.com");
        set("friendNameEdit", "Bob");
        set("friendEmailEdit", "bob@example.org");
    }

private slots:
    void init()
    {
        // Runs before each data row as well as each plain test. The state is reset before the
        // screen is built, so the constructor already meets the fresh state.
        m_state.reset();
        m_screen = new ExitScreen;
        m_screen->show();
        // Qt delivers focus changes only within the active window, and the prompt and paste tests
        // depend on them.
        m_screen->activateWindow();
        QApplication::setActiveWindow(m_screen);
    }
    void cleanup() { ProgramState::destroyWindows(); }

    // An empty `expected` means the form is accepted. The rows also fix the order of the checks:
    // distinct addresses, then proper addresses, then the user's name, then the friend's name.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("friendName");
        QTest::addColumn<QString>("friendEmail");
        QTest::addColumn<QString>("expected");
        const QString u = kUntouched;
        // The distinctness check comes first, so this message also shows that the prompts of the
        // two e-mail boxes differ from each other.
        QTest::newRow("untouched") << u << u << u << u << "Please Enter Proper Email Address";
        QTest::newRow("same addresses") << "Ann" << "a@b.c" << "Bob" << "a@b.c" << "Please Enter Distinct Email Addresses";
        QTest::newRow("same after trimming") << "Ann" << "  a@b.c" << "Bob" << "a@b.c  " << "Please Enter Distinct Email Addresses";
        // Two empty addresses are equal, so they are refused as not distinct before their form is
        // looked at.
        QTest::newRow("both empty") << "Ann" << "" << "Bob" << "" << "Please Enter Distinct Email Addresses";
        QTest::newRow("one empty") << "Ann" << "" << "Bob" << "b@c.d" << "Please Enter Proper Email Address";
        QTest::newRow("no at") << "Ann" << "a.b.c" << "Bob" << "b@c.d" << "Please Enter Proper Email Address";
        QTest::newRow("no full stop") << "Ann" << "a@bc" << "Bob" << "b@c.d" << "Please Enter Proper Email Address";
        // Only the presence of an "@" and a full stop counts, not their order: "a.b@c" is
        // accepted.
        QTest::newRow("full stop before at") << "Ann" << "a.b@c" << "Bob" << "b@c.d" << "";
        QTest::newRow("case counts") << "Ann" << "A@b.c" << "Bob" << "a@b.c" << "";
        QTest::newRow("name prompt") << u << "a@b.c" << "Bob" << "b@c.d" << "Please Enter Your Name";
        QTest::newRow("name prompt with spaces") << "  Your Name " << "a@b.c" << "Bob" << "b@c.d" << "Please Enter Your Name";
        QTest::newRow("name empty") << "" << "a@b.c" << "Bob" << "b@c.d" << "Please Enter Your Name";
        // The prompt is matched with case after trimming: "  Your Name " is refused as the prompt,
        // while "your name" is taken as a name.
        QTest::newRow("name in lower case") << "your name" << "a@b.c" << "Bob" << "b@c.d" << "";
        QTest::newRow("friend prompt") << "Ann" << "a@b.c" << u << "b@c.d" << "Please Enter Your Friend's Name";
        QTest::newRow("friend only spaces") << "Ann" << "a@b.c" << "   " << "b@c.d" << "Please Enter Your Friend's Name";
    }
    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, friendName);
        QFETCH(QString, friendEmail);
        QFETCH(QString, expected);
        set("nameEdit", name);
        set("emailEdit", email);
        set("friendNameEdit", friendName);
        set("friendEmailEdit", friendEmail);
        UrlRecorder browser;
        QCOMPARE(submit(), expected);
        // A refused form opens nothing, and an accepted one opens exactly one address.
        QCOMPARE(browser.urls.size(), expected.isEmpty() ? 1 : 0);
        // A rejected submit changes no box.
        if (name != QLatin1String(kUntouched))
            QCOMPARE(box("nameEdit")->text(), name);
    }

    void emptiedMessageIsRefused()
    {
        fillValid();
        message()->setPlainText(QString());
        QCOMPARE(submit(), QString("Please Enter Your Message"));
    }

    void addressCarriesTheValuesInOrder()
    {
        fillValid();
        set("nameEdit", "  Ann Smith  ");
        UrlRecorder browser;
        QCOMPARE(submit(), QString());
        // Sending leaves the form as it was, so a second press gives the same address again; the
        // last check compares the two.
        QCOMPARE(submit(), QString());
        QCOMPARE(browser.urls.size(), 2);
        const QUrl url = browser.urls.first();
        QCOMPARE(url.toString(QUrl::RemoveQuery), ForumPage("/qorl-refer-a-friend.php"));
        const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        QStringList keys, values;
        for (const auto& [key, value] : items) {
            keys << key;
            values << value;
        }
        // The list keeps the order of the query, so this checks the order of the keys as well as
        // their names.
        QCOMPARE(keys, (QStringList{"taf1", "taf2", "taf3", "taf4", "taf5", "taf6"}));
        // The name arrives without its outer spaces, the message's line break goes out as "\r\n",
        // and the sixth value is a fixed page that no box supplies.
        QCOMPARE(values, (QStringList{"Ann Smith", "ann@example.com", "Your Message\r\n", "Bob", "bob@example.org",
                                      ForumPage("/kestrune/")}));
        QCOMPARE(browser.urls.last(), url);
    }

    // Whatever is typed arrives as typed: no value can add or change a key.
    void valuesAreEncoded_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("ampersand and equals") << "a&b=c";
        QTest::newRow("hijack") << "Ann&taf5=someone@else.example";
        QTest::newRow("fragment") << "x#frag";
        QTest::newRow("plus") << "1+1";
        QTest::newRow("space") << "two words";
        QTest::newRow("line break") << "one\r\ntwo";
        QTest::newRow("non-ascii") << QString::fromUtf8("caf\u00e9 \u20ac");
        QTest::newRow("percent") << "100%";
        QTest::newRow("encoded look-alike") << "%41%2B";
    }
    void valuesAreEncoded()
    {
        QFETCH(QString, typed);
        fillValid();
        set("nameEdit", typed);
        set("friendNameEdit", typed);
        UrlRecorder browser;
        QCOMPARE(submit(), QString());
        QCOMPARE(browser.urls.size(), 1);
        const QUrl url = browser.urls.first();
        // An unencoded "#" would end the query there and turn the rest into a fragment.
        QVERIFY(url.fragment().isEmpty());
        const QUrlQuery query(url);
        QCOMPARE(query.queryItems().size(), 6);
        // Decoded exactly once: "%41%2B" has to travel as "%2541%252B", or it would arrive as
        // "A+".
        QCOMPARE(query.queryItemValue("taf1", QUrl::FullyDecoded), typed);
        QCOMPARE(query.queryItemValue("taf4", QUrl::FullyDecoded), typed);
        QCOMPARE(query.queryItemValue("taf5", QUrl::FullyDecoded), QString("bob@example.org"));
    }

    // A paste of any size leaves a box usable: what a referral cannot carry
    // is cut off and the user is told.
    void bigPastesAreCut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("said");
        const QString line = Referral::lineBoxLimitMessage();
        QTest::newRow("your name") << "nameEdit" << Referral::kLineBoxLimit << line;
        QTest::newRow("your e-mail") << "emailEdit" << Referral::kLineBoxLimit << line;
        QTest::newRow("friend's name") << "friendNameEdit" << Referral::kLineBoxLimit << line;
        QTest::newRow("friend's e-mail") << "friendEmailEdit" << Referral::kLineBoxLimit << line;
        QTest::newRow("message") << "messageEdit" << Referral::kMessageLimit << Referral::messageLimitMessage();
    }
    void bigPastesAreCut()
    {
        QFETCH(QString, name);
        QFETCH(int, limit);
        QFETCH(QString, said);
        QWidget* target = m_screen->findChild<QWidget*>(name);
        target->setFocus(Qt::TabFocusReason);
        // 1 << 20 is 1,048,576 characters, meant to be far beyond either limit.
        QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('y')));
        SeenBox seen;
        QObject watching;
        AnswerNextBox(&seen, QMessageBox::Ok, &watching);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        // The message may come up only after the key event has returned, so the event loop is
        // given time to show it.
        QTRY_VERIFY(seen.seen);
        QCOMPARE(seen.text, said);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        // Null for the message box, which is a QPlainTextEdit; the code below picks the matching
        // accessor by this.
        auto* line = qobject_cast<QLineEdit*>(target);
        const QString text = line ? line->text() : message()->toPlainText();
        // Exactly `limit` letters, so the prompt is gone and did not use up any of the room.
        QCOMPARE(text, QString(limit, QLatin1Char('y')));
        // Setting the text by other means (a screen reader's) is cut the same way.
        SeenBox again;
        AnswerNextBox(&again, QMessageBox::Ok, &watching);
        if (line)
            line->setText(QString(1 << 20, QLatin1Char('z')));
        else
            message()->setPlainText(QString(1 << 20, QLatin1Char('z')));
        // Checked before the wait for the message: the text has to be cut by the time the setter
        // returns, even if the user is told later.
        QCOMPARE((line ? line->text() : message()->toPlainText()).size(), limit);
        QTRY_VERIFY(again.seen);
        QCOMPARE(again.text, said);
    }

    // A cut at the limit keeps whole characters as the user sees them, however
    // the text came: no half of a surrogate pair, no accent without its letter.
    void cutsKeepWholeCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<bool>("pasted");
        // Both tails are two UTF-16 units that form one visible character: a surrogate pair here,
        // a letter with a combining accent below.
        const QString emoji = QString::fromUtf8("\U0001F600");
        const QString accented = QString::fromUtf8("e\u0301");
        for (const char* box : {"nameEdit", "messageEdit"}) {
            for (bool pasted : {true, false}) {
                QTest::addRow("%s, emoji, %s", box, pasted ? "pasted" : "set") << box << emoji << pasted;
                QTest::addRow("%s, accent, %s", box, pasted ? "pasted" : "set") << box << accented << pasted;
            }
        }
    }
    void cutsKeepWholeCharacters()
    {
        QFETCH(QString, name);
        QFETCH(QString, tail);
        QFETCH(bool, pasted);
        QWidget* target = m_screen->findChild<QWidget*>(name);
        auto* line = qobject_cast<QLineEdit*>(target);
        const int limit = line ? Referral::kLineBoxLimit : Referral::kMessageLimit;
        // The character crosses the limit by one unit.
        const QString typed = QString(limit - 1, QLatin1Char('a')) + tail;
        SeenBox seen;
        QObject watching;
        AnswerNextBox(&seen, QMessageBox::Ok, &watching);
        target->setFocus(Qt::TabFocusReason);
        // Without the prompt the text starts at position 0, so the tail begins exactly one unit
        // before the limit.
        if (line)
            line->clear();
        else
            message()->clear();
        if (pasted) {
            QApplication::clipboard()->setText(typed);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else if (line) {
            line->setText(typed);
        } else {
            message()->setPlainText(typed);
        }
        QTRY_VERIFY(seen.seen);
        // One short of the limit: limit - 1 letters plus 2 units makes limit + 1, and dropping
        // only the last unit would split the character.
        QCOMPARE(line ? line->text() : message()->toPlainText(), QString(limit - 1, QLatin1Char('a')));
    }

    // Every box full of characters that take the most room once encoded:
    // the referral is still one the browser can be handed.
    void aFullFormIsStillDelivered()
    {
        // The character used takes 3 bytes in UTF-8 and each byte becomes "%XX", so one unit grows
        // to 9 characters. The addresses leave 4 units for "@a.b" and "@c.d", which fills those
        // boxes exactly to the limit without a cut.
        const int line = Referral::kLineBoxLimit;
        set("nameEdit", QString(line, QChar(0x20AC)));
        set("emailEdit", QString(line - 4, QChar(0x20AC)) + "@a.b");
        set("friendNameEdit", QString(line, QChar(0x20AC)));
        set("friendEmailEdit", QString(line - 4, QChar(0x20AC)) + "@c.d");
        message()->setPlainText(QString(Referral::kMessageLimit, QChar(0x20AC)));
        UrlRecorder browser;
        QCOMPARE(submit(), QString());
        QCOMPARE(browser.urls.size(), 1);
        const qsizetype length = browser.urls.first().toString(QUrl::FullyEncoded).size();
        // The lower bound shows that the boxes really were full: 90000 characters at 9 each stand
        // for about 10000 typed ones.
        QVERIFY2(length > 90000 && length <= Referral::kLongestAddress, qPrintable(QString::number(length)));
    }

    void spaceInAnEmailBoxIsRefused()
    {
        QLineEdit* email = box("emailEdit");
        email->setFocus(Qt::TabFocusReason);
        // Waits until the prompt has been cleared, so that only the typed letters are in the box.
        QTRY_COMPARE(email->text(), QString());
        SeenBox seen;
        AnswerNextBox(&seen, QMessageBox::Ok);
        // Two spaces before the message can come up: both refused, said once.
        QTest::keyClicks(email, "a b ");
        // The message is put off until the event loop runs, which lets the second space arrive
        // before the first is reported.
        QVERIFY(!seen.seen);
        QTRY_VERIFY(seen.seen);
        QCOMPARE(seen.text, QString("Email Address Cannot Contain Space"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(email->text(), QString("ab"));
        QCOMPARE(m_screen->focusWidget(), email);
        // The answerer takes one box only, so a second message would still be open after this wait
        // and show up as the active modal widget.
        QTest::qWait(50);
        QVERIFY(!QApplication::activeModalWidget());
        // Names take spaces; pasted spaces in an address stay.
        QTest::keyClicks(box("nameEdit"), "A B");
        // These keys go straight to the name box while the focus is elsewhere, so its prompt is
        // not cleared and they land after it.
        QCOMPARE(box("nameEdit")->text(), QString("Your NameA B"));
    }

    void promptsComeAndGoWithTheFocus()
    {
        QLineEdit* name = box("nameEdit");
        QLineEdit* friendName = box("friendNameEdit");
        name->setText("  Your Name  ");
        name->setFocus(Qt::TabFocusReason);
        // The prompt goes once the focus has been told, before any key.
        QCOMPARE(name->text(), QString("  Your Name  "));
        QTRY_COMPARE(name->text(), QString());
        friendName->setFocus(Qt::TabFocusReason);
        // Leaving an empty box puts the prompt back at once, without the outer spaces it was set
        // with.
        QCOMPARE(name->text(), QString("Your Name"));
        // A key that comes first clears it at once.
        QTest::keyClicks(friendName, "Bob");
        name->setFocus(Qt::MouseFocusReason);
        QCOMPARE(friendName->text(), QString("Bob"));

        // The message box keeps its line break: its prompt has none.
        QCOMPARE(message()->toPlainText(), QString("Your Message\n"));
        message()->setFocus(Qt::TabFocusReason);
        QCOMPARE(message()->toPlainText(), QString("Your Message\n"));
        // A box holding only spaces counts as empty, so leaving it brings the prompt back, this
        // time without the line break.
        message()->setPlainText("  ");
        name->setFocus(Qt::TabFocusReason);
        QCOMPARE(message()->toPlainText(), QString("Your Message"));
    }

    void messageBoxesStayAboveTheExitScreen()
    {
        bool onTop = false;
        // The untouched form is refused, so the click is sure to raise a message box; the cast
        // relies on that. Pressing OK closes the box and lets the click return.
        AnswerNextModal([&](QWidget* modal) {
            onTop = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            static_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
        });
        m_screen->findChild<QPushButton*>("referButton")->click();
        QVERIFY(onTop);
    }

    void trimmingRemovesSpacesOnly()
    {
        QCOMPARE(TrimSpaces("  a b  "), QString("a b"));
        // The tab and the line break stop the trimming, so only the last space goes. This is why a
        // message keeps its final line break when sent.
        QCOMPARE(TrimSpaces("\ta\r\n "), QString("\ta\r\n"));
        QCOMPARE(TrimSpaces("   "), QString());
    }
};

QTEST_MAIN(TestReferAFriend)
#include "test_refer_a_friend.moc"
