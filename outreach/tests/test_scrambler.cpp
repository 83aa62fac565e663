#include <QtTest>

#include "outreach/core/Scrambler.h"

using namespace Scrambler;

class TestScrambler : public QObject {
    Q_OBJECT

private slots:
    void roundTripsEveryPrintableAsciiText()
    {
        QString all;
        for (int c = 32; c <= 126; ++c)
            all += QChar(c);
        QCOMPARE(Unscramble(Scramble(all)), all);
        for (const QString& t : {QString("Duration"), QString("2026-12-18"), QString(" "), QString("a/b\\c")})
            QCOMPARE(Unscramble(Scramble(t)), t);
        // The shift keeps every printable character inside one byte.
        QVERIFY(126 + kShift <= 255);
        // An equal size shows that no character was dropped.
        QCOMPARE(Scramble(all).size(), all.size());
    }

    void reversesAndShifts()
    {
        const QString out = Scramble("abc");
        QCOMPARE(out.size(), 3);
        QCOMPARE(out.at(0).unicode(), char16_t('c' + kShift));
        QCOMPARE(out.at(1).unicode(), char16_t('b' + kShift));
        QCOMPARE(out.at(2).unicode(), char16_t('a' + kShift));
        QCOMPARE(Scramble(QString()), QString());
        QCOMPARE(Unscramble(QString()), QString());
    }

    void dropsCodesThatLeaveTheByteRange()
    {
        // Unscrambling plain text drops every character below the shift.
        QString low;
        for (int c = 0; c < kShift; ++c)
            low += QChar(c);
        // The low codes would fall below zero and vanish, so only xy is left, reversed and moved
        // down. With a shift of seven that gives rq.
        QCOMPARE(Unscramble(low + "xy"), QString("yx").replace('y', QChar('y' - kShift)).replace('x', QChar('x' - kShift)));
        QCOMPARE(Scramble(QString(QChar(0xff))), QString());
        // The highest code that still fits: it lands exactly on 255 and is kept.
        QCOMPARE(Scramble(QString(QChar(0xff - kShift))), QString(QChar(0xff)));
    }

    // The stored name is a plain key for the settings store: no group separators.
    void aCharacterAboveOneByteStandsAsAQuestionMark()
    {
        // As a code page keeps it: one '?' in its place, nothing else moved.
        const QString wide = QString::fromUtf8("a\u20acb\u0141");
        QCOMPARE(Scramble(wide), Scramble("a?b?"));
        QCOMPARE(Unscramble(Scramble(wide)), QString("a?b?"));
    }

    // The stored name is a plain key for the settings store: no group separators.
    void scrambledNameIsAPlainKey()
    {
        // With a shift of seven, a slash comes from ( and a backslash from U, and this name has
        // neither.
        const QString name = Scramble("Duration");
        QVERIFY(!name.contains('/'));
        QVERIFY(!name.contains('\\'));
        QVERIFY(!name.contains("Duration"));
    }
};

QTEST_APPLESS_MAIN(TestScrambler)
#include "test_scrambler.moc"
