#include <QtTest>

#include "outreach/Scrambler.h"

using namespace modHelp;

class TestScrambler : public QObject {
    Q_OBJECT

private slots:
    void roundTripsEveryPrintableAsciiText()
    {
        QString all;
        for (int c = 32; c <= 126; ++c)
            all += QChar(c);
        QCOMPARE(UnscrambleText(ScrambleText(all)), all);
        for (const QString& t : {QString("Duration"), QString("2026-12-18"), QString(" "), QString("a/b\\c")})
            QCOMPARE(UnscrambleText(ScrambleText(t)), t);
        // The shift keeps every printable character inside one byte.
        QVERIFY(126 + kScrambleShift <= 255);
        QCOMPARE(ScrambleText(all).size(), all.size());
    }

    void reversesAndShifts()
    {
        const QString out = ScrambleText("abc");
        QCOMPARE(out.size(), 3);
        QCOMPARE(out.at(0).unicode(), char16_t('c' + kScrambleShift));
        QCOMPARE(out.at(1).unicode(), char16_t('b' + kScrambleShift));
        QCOMPARE(out.at(2).unicode(), char16_t('a' + kScrambleShift));
        QCOMPARE(ScrambleText(QString()), QString());
        QCOMPARE(UnscrambleText(QString()), QString());
    }

    void dropsCodesThatLeaveTheByteRange()
    {
        // Unscrambling plain text drops every character below the shift.
        QString low;
        for (int c = 0; c < kScrambleShift; ++c)
            low += QChar(c);
        QCOMPARE(UnscrambleText(low + "xy"), QString("yx").replace('y', QChar('y' - kScrambleShift)).replace('x', QChar('x' - kScrambleShift)));
        QCOMPARE(ScrambleText(QString(QChar(0xff))), QString());
        QCOMPARE(ScrambleText(QString(QChar(0xff - kScrambleShift))), QString(QChar(0xff)));
    }

    // The stored name is a plain key for the settings store: no group separators.
    void scrambledNameIsAPlainKey()
    {
        const QString name = ScrambleText("Duration");
        QVERIFY(!name.contains('/'));
        QVERIFY(!name.contains('\\'));
        QVERIFY(!name.contains("Duration"));
    }
};

QTEST_APPLESS_MAIN(TestScrambler)
#include "test_scrambler.moc"
