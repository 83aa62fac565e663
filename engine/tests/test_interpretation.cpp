/*
 * Feeds hand-written counts to InterpretReading and compares the resulting titles, row codes and
 * condition texts exactly. Building the readings from digits bypasses casting, so combinations
 * that a cast cannot produce are covered too. The data-driven tests come in pairs: a slot ending
 * in _data fills a table, and Qt Test runs the slot of the same name once for each row. The
 * expected wording is a second copy of the engine's texts, so a change of wording has to be made
 * in both places.
 */
#include <QtTest>

#include "engine/Interpretation.h"
#include "engine/Reading.h"

namespace {

// Takes the digits in square order, so the first digit is square 1. The string must have at least
// nine characters, each a digit from 1 to 4 for InterpretReading to accept the result.
Reading readingOf(const QString& digits)
{
    Reading r{};
    for (int k = 0; k < 9; ++k)
        r.counts[std::size_t(k)] = std::int16_t(digits.at(k).digitValue());
    return r;
}

// The keys must equal the engine's names exactly, including the space that ends "Balance ". A
// lookup with an unknown key returns an empty string, which makes the comparison in combinations()
// fail.
const QMap<QString, QString> kDescriptions = {
    {"The Three Stars", "You can expect good luck to come your way."},
    {"Mother Earth", "This is a very good combination. Everything will work out for you. You are "
                     "in for a lot of good luck, happiness and prosperity."},
    {"Satisfaction", "You will be happy with your achievements."},
    {"Inspiration", "You will be a source of inspiration for someone."},
    {"Good Fortune", "Luck is knocking on your doors. So don't lose heart and carry forward."},
    {"Chance", "You can do it if you have the will to fight. Success is just out of your reach."},
    {"Harmony", "You will lead a peaceful and calm life. This is the time to proceed ahead."},
    {"The Way Forward", "You will make a journey soon or make some progress in life."},
    {"Joy", "You are in for a lot of happiness and joy in your life."},
    {"News", "You are about to receive some good news."},
    {"Balance ", "You may be about to start a new venture with a partner."},
    {"The Comet", "This is a very lucky omen."},
    {"The Saddlebag", "Your thoughts are not clear. Clear your mind and think carefully before "
                      "making your decision."},
};

} // namespace

class TestInterpretation : public QObject {
    Q_OBJECT

private slots:
    void workedExampleTexts()
    {
        // Only The Comet holds here. Squares 1, 4 and 7 add up to 1 + 4 + 3 = 8, which misses
        // Chance, and the diagonals add up to 10 and 6, which misses "Balance ".
        const Interpretation in = InterpretReading(readingOf("113444341"));
        const std::array<std::string, 9> titles{"Fire in Eye",    "Fire in Head",  "Air in Eye",
                                                "Earth in Hand",  "Earth in Heart", "Earth in Hand",
                                                "Air in Foot",    "Earth in Horse", "Fire in Foot"};
        QCOMPARE(in.titles, titles);
        const std::array<std::string, 3> codes{"3-1-1", "4-4-4", "1-4-3"};
        QCOMPARE(in.rowCodes, codes);
        QCOMPARE(in.condition, std::string("The Comet\r\nThis is a very lucky omen.\r\n\r\n"));
        QCOMPARE(in.descriptions[0],
                 std::string("This represents the element fire. This stands for enthusiasm, "
                             "action and the will to achieve your goal."));
        QCOMPARE(in.descriptions[2],
                 std::string("This represents the element air. This stands for the animals, "
                             "vegetation and symbolizes travel, battles and partnerships."));
        QCOMPARE(in.descriptions[3], std::string("This represents the element earth. This stands "
                                                 "for prosperity and ownership."));
        // The worked example has no square with two beans, so the water text needs a reading of
        // its own.
        QCOMPARE(InterpretReading(readingOf("222222222")).descriptions[8],
                 std::string("This represents the element water. This stands for the good and "
                             "the bad and symbolizes the worries and problems."));
    }

    void titlesAndRowCodes_data()
    {
        // The column names and types must match the QFETCH lines of titlesAndRowCodes().
        QTest::addColumn<QString>("counts");
        QTest::addColumn<int>("square");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("codes");
        // Rising counts show the reversal within a row; a row such as 1, 2, 1 reads the same both
        // ways.
        QTest::newRow("row lists highest square first") << "123123123" << 1 << "Fire in Eye" << "3-2-1 3-2-1 3-2-1";
        QTest::newRow("earth in square 3") << "114111111" << 3 << "Earth in Eye" << "4-1-1 1-1-1 1-1-1";
        QTest::newRow("water in horse") << "111111121" << 8 << "Water in Horse" << "1-1-1 1-1-1 1-2-1";
        QTest::newRow("water in heart") << "111121111" << 5 << "Water in Heart" << "1-1-1 1-2-1 1-1-1";
        QTest::newRow("air in foot 9") << "111111113" << 9 << "Air in Foot" << "1-1-1 1-1-1 3-1-1";
    }
    void titlesAndRowCodes()
    {
        QFETCH(QString, counts);
        QFETCH(int, square);
        QFETCH(QString, title);
        QFETCH(QString, codes);
        const Interpretation in = InterpretReading(readingOf(counts));
        QCOMPARE(QString::fromStdString(in.titles[std::size_t(square - 1)]), title);
        // Joins the three codes with spaces so that one column checks past, present and future
        // together.
        QCOMPARE(QString::fromStdString(in.rowCodes[0] + " " + in.rowCodes[1] + " " + in.rowCodes[2]),
                 codes);
    }

    // Counts (squares 1 to 9) -> the combinations, in the order they are listed.
    void combinations_data()
    {
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QStringList>("names");
        // A near miss: squares 1, 4 and 7 add up to 8, between the two sums that give Chance, and
        // the diagonals differ by one, 7 against 6.
        QTest::newRow("none") << "333211332" << QStringList{};
        QTest::newRow("three stars") << "111111221" << QStringList{"The Three Stars"};
        QTest::newRow("three stars, chance") << "234111432" << QStringList{"The Three Stars", "Chance"};
        // Squares 1, 4 and 7 hold 3, 2 and 4, the sum of 9 without three equal counts, and both
        // diagonals add up to 11.
        QTest::newRow("mother earth, chance, balance") << "333242444"
                                                       << QStringList{"Mother Earth", "Chance", "Balance "};
        QTest::newRow("satisfaction") << "211211222" << QStringList{"Satisfaction"};
        QTest::newRow("inspiration") << "111112122" << QStringList{"Inspiration"};
        QTest::newRow("inspiration, comet") << "113112121" << QStringList{"Inspiration", "The Comet"};
        QTest::newRow("good fortune, chance") << "321332344" << QStringList{"Good Fortune", "Chance"};
        // The other sum that gives Chance: 3 + 2 + 2.
        QTest::newRow("chance 7") << "322232243" << QStringList{"Chance"};
        QTest::newRow("harmony") << "124323421" << QStringList{"Harmony"};
        QTest::newRow("way forward") << "111112211" << QStringList{"The Way Forward"};
        QTest::newRow("joy") << "131131231" << QStringList{"Joy"};
        // This row and the next each satisfy one half of the News condition, so losing either half
        // is noticed.
        QTest::newRow("news, diagonal 1-5-9") << "211121112" << QStringList{"News"};
        QTest::newRow("news, diagonal 3-5-7") << "112121211" << QStringList{"News"};
        // With both halves true News is still listed once, and the equal diagonals add "Balance ".
        QTest::newRow("news, both diagonals") << "212121212" << QStringList{"News", "Balance "};
        QTest::newRow("balance only") << "111112222" << QStringList{"Balance "};
        QTest::newRow("the comet") << "113444341" << QStringList{"The Comet"};
        QTest::newRow("the saddlebag") << "414112122" << QStringList{"The Saddlebag"};
        // Squares 1, 4 and 7 hold 4, 3 and 2, and squares 2, 5 and 8 hold one bean each.
        QTest::newRow("chance, way forward, saddlebag")
            << "414314213" << QStringList{"Chance", "The Way Forward", "The Saddlebag"};
        // Squares 1, 4 and 7 add up to 6 here, so Chance stays out.
        QTest::newRow("all twos") << "222222222"
                                  << QStringList{"Satisfaction", "Harmony", "News", "Balance "};
        QTest::newRow("all ones") << "111111111"
                                  << QStringList{"The Three Stars", "Inspiration", "The Way Forward", "Balance "};
    }
    void combinations()
    {
        QFETCH(QString, counts);
        QFETCH(QStringList, names);
        // Builds the complete text from the names in their given order, so a wrong order fails
        // just as a missing or extra entry does.
        std::string expected;
        for (const QString& name : names)
            expected += (name + "\r\n" + kDescriptions.value(name) + "\r\n\r\n").toStdString();
        if (names.isEmpty())
            expected = "None";
        QCOMPARE(InterpretReading(readingOf(counts)).condition, expected);
    }

    // c1 + c4 + c7 for every sum from 3 to 12: "Chance" for 7 and 9 only.
    void chanceSums()
    {
        for (int a = 1; a <= 4; ++a)
            for (int b = 1; b <= 4; ++b)
                for (int d = 1; d <= 4; ++d) {
                    // Squares 1, 4 and 7 are overwritten below; the other six stay fixed, so only
                    // the tested sum varies.
                    Reading r = readingOf("343343343");
                    r.counts[0] = std::int16_t(a);
                    r.counts[3] = std::int16_t(b);
                    r.counts[6] = std::int16_t(d);
                    const int sum = a + b + d;
                    // The line break in the search text ties the match to the end of a name line.
                    const bool listed =
                        InterpretReading(r).condition.find("Chance\r\n") != std::string::npos;
                    // The sum is the failure message, since the loops have no data row to name the
                    // failing case.
                    QVERIFY2(listed == (sum == 7 || sum == 9), qPrintable(QString::number(sum)));
                }
    }

    void balanceNameEndsInASpace()
    {
        const std::string text = InterpretReading(readingOf("111112222")).condition;
        // "Balance " is the only combination that holds for these counts, so it opens the text.
        // Ten characters cover the seven letters, the space and the line break.
        QCOMPARE(text.substr(0, 10), std::string("Balance \r\n"));
    }

    void squareCaptions()
    {
        // Eye, Hand and Foot each occur twice, so the number is what tells those squares apart.
        const QStringList captions{"1. Eye",  "2. Head",  "3. Eye",  "4. Hand", "5. Heart",
                                   "6. Hand", "7. Foot", "8. Horse", "9. Foot"};
        for (int k = 1; k <= 9; ++k)
            QCOMPARE(QString::fromStdString(SquareCaption(k)), captions.at(k - 1));
    }
};

// No application object is created; these tests only compare values.
QTEST_APPLESS_MAIN(TestInterpretation)
#include "test_interpretation.moc"
