/*
 * Tests casting in three ways: scripted values fix which counts come out and how many values are
 * used, bucket tests cover the arithmetic from random bits to whole numbers, and statistical tests
 * cover the probabilities. exactCastDistribution lists the possible casts without calling the
 * engine's casting code. Its result is checked against fractions worked out by hand and then
 * serves as the reference for a long run of seeded casts.
 */
#include <QtTest>

#include <map>
#include <vector>

#include "engine/Interpretation.h"
#include "engine/RandomSource.h"
#include "engine/Reading.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// The exact distribution of casts: every successful triple of a stage is equally
// likely, so a reading's probability is the product of 1 / (successful triples)
// over its three stages.
std::map<std::array<std::int16_t, 9>, double> exactCastDistribution()
{
    std::map<std::array<std::int16_t, 9>, double> result;
    // Finds ordered triples, since the heaps are drawn one after another. For 41 beans and heaps
    // of 11 to 15 there are 15 of them.
    auto triples = [](int beans, int lowest) {
        std::vector<std::array<int, 3>> found;
        for (int a = lowest; a < lowest + 5; ++a)
            for (int b = lowest; b < lowest + 5; ++b)
                for (int d = lowest; d < lowest + 5; ++d)
                    if (a + b + d == beans)
                        found.push_back({a, b, d});
        return found;
    };
    auto count = [](int heap) { return std::int16_t(heap % 4 == 0 ? 4 : heap % 4); };
    std::array<std::int16_t, 9> counts{};
    const auto stage1 = triples(41, 11);
    for (const auto& t1 : stage1) {
        int left1 = 41;
        for (int i = 0; i < 3; ++i)
            left1 -= (counts[std::size_t(i)] = count(t1[std::size_t(i)]));
        // The number of triples depends on what the stage before left: 36 beans can be split in 10
        // ways, 32 beans in 18.
        const auto stage2 = triples(left1, 9);
        for (const auto& t2 : stage2) {
            int left2 = left1;
            for (int i = 0; i < 3; ++i)
                left2 -= (counts[std::size_t(3 + i)] = count(t2[std::size_t(i)]));
            const auto stage3 = triples(left2, 7);
            for (const auto& t3 : stage3) {
                for (int i = 0; i < 3; ++i)
                    counts[std::size_t(6 + i)] = count(t3[std::size_t(i)]);
                // Adds instead of assigning because different heaps can leave the same counts: 11,
                // 15, 15 and 15, 11, 15 both leave 3, 3, 3.
                result[counts] += 1.0 / double(stage1.size() * stage2.size() * stage3.size());
            }
        }
    }
    return result;
}

// Matches the name only as a whole line, at the start of the text or after a line break, so the
// same word inside a description does not count. The name must include any space at its end.
bool conditionLists(const Interpretation& in, const std::string& name)
{
    const std::string& text = in.condition;
    return text.rfind(name + "\r\n", 0) == 0 || text.find("\n" + name + "\r\n") != std::string::npos;
}

struct Frequencies {
    // perSquare[k][v] is the share of casts with v + 1 beans in square k + 1.
    double perSquare[9][4] = {};
    double none = 0, chance = 0, balance = 0;
};

} // namespace

class TestCasting : public QObject {
    Q_OBJECT

private slots:
    void workedExample()
    {
        // The first three values give heaps 11, 11, 11, which miss 41. The next three give 13, 13,
        // 15, leaving counts 1, 1, 3 and 36 beans. Three heaps of 12 then leave 4, 4, 4 and 24
        // beans. Heaps 8, 9, 10 miss 24, and 7, 8, 9 meet it with counts 3, 4, 1.
        ScriptedRandom random({0.05f, 0.05f, 0.05f, 0.55f, 0.55f, 0.95f, 0.65f, 0.65f, 0.65f,
                               0.25f, 0.45f, 0.65f, 0.05f, 0.25f, 0.45f, 0.99f});
        const Reading reading = CastReading(random);
        const std::array<std::int16_t, 9> expected{1, 1, 3, 4, 4, 4, 3, 4, 1};
        QCOMPARE(reading.counts, expected);
        // The sixteenth value must stay unread: casting ends with the attempt that completes the
        // last stage.
        QCOMPARE(random.taken(), std::size_t(15));
    }

    void failedAttemptTakesThreeValues()
    {
        // In the last stage (24 beans, heaps 7 to 11) a first heap of 11 alone
        // already rules out 24; the attempt must still take all three values.
        ScriptedRandom random({0.55f, 0.55f, 0.95f, 0.65f, 0.65f, 0.65f, 0.99f, 0.0f, 0.0f,
                               0.05f, 0.25f, 0.45f});
        const Reading reading = CastReading(random);
        const std::array<std::int16_t, 9> expected{1, 1, 3, 4, 4, 4, 3, 4, 1};
        QCOMPARE(reading.counts, expected);
        // Four attempts of three values. If the third one stopped at its first heap, the two zeros
        // after it would slip into the next attempt.
        QCOMPARE(random.taken(), std::size_t(12));
    }

    void valuesJustBelowOneStayInTheLastBucket()
    {
        const float belowOne = SharedRandom::toUnit(0xffffffffu);
        QVERIFY(belowOne < 1.0f);
        QCOMPARE(bucketOf(belowOne, 5), 4);
        QCOMPARE(bucketOf(belowOne, 6), 5);
        QCOMPARE(bucketOf(0.0f, 6), 0);
    }

    // The generator's integer shortcut gives the same buckets as the values.
    void bucketsInIntegersMatchTheValues()
    {
        // With equal seeds the two generators stay in step, because nextBucket and next each use
        // up one output of the engine.
        SharedRandom a, b;
        a.seed(99);
        b.seed(99);
        for (int i = 0; i < 20000; ++i) {
            // Cycles through 4, 5 and 6 buckets.
            const int buckets = 4 + i % 3;
            const float r = b.next();
            QCOMPARE(a.nextBucket(buckets), bucketOf(r, buckets));
        }
    }

    void clockSeedingsDiffer()
    {
        SharedRandom a, b;
        a.seedFromClock();
        b.seedFromClock();
        bool differ = false;
        // Compares several values because two different seeds may agree on a single one by chance.
        for (int i = 0; i < 4; ++i)
            differ |= a.next() != b.next();
        QVERIFY(differ);
    }

    // The probabilities that the cast must produce, worked out by hand.
    void exactDistributionMatchesTheRules()
    {
        const auto exact = exactCastDistribution();
        double total = 0;
        double perSquare[9][4] = {};
        for (const auto& [counts, p] : exact) {
            total += p;
            for (int k = 0; k < 9; ++k)
                perSquare[k][counts[std::size_t(k)] - 1] += p;
        }
        QVERIFY(qAbs(total - 1.0) < 1e-12);
        // One line per row of squares, one column per count. For example, one bean in square 1
        // needs a first heap of 13, and the other 28 beans split as 13+15, 14+14 or 15+13: three
        // of 15 triples, or 1/5.
        const double rows[3][4] = {{1.0 / 5, 4.0 / 15, 2.0 / 5, 2.0 / 15},
                                   {9.0 / 25, 31.0 / 150, 16.0 / 75, 11.0 / 50},
                                   {209.0 / 1125, 232.0 / 1125, 151.0 / 375, 77.0 / 375}};
        for (int k = 0; k < 9; ++k)
            for (int v = 0; v < 4; ++v)
                QVERIFY2(qAbs(perSquare[k][v] - rows[k / 3][v]) < 1e-12,
                         qPrintable(QString("square %1 count %2").arg(k + 1).arg(v + 1)));
    }

    // Many seeded casts: every invariant holds on every cast, and the observed
    // frequencies agree with the exact distribution. The seed is fixed, so the
    // run is the same every time; the tolerance is over six standard errors.
    void seededCastsAgreeWithTheExactDistribution()
    {
        constexpr int kCasts = 100000;
        SharedRandom random;
        random.seed(20261218);
        Frequencies seen;
        for (int i = 0; i < kCasts; ++i) {
            const Reading r = CastReading(random);
            const auto& c = r.counts;
            for (auto v : c)
                QVERIFY(v >= 1 && v <= 4);
            const int past = c[0] + c[1] + c[2], present = c[3] + c[4] + c[5],
                      future = c[6] + c[7] + c[8];
            // Taking away fours keeps the remainder modulo 4. The past row therefore adds up to 1
            // more than a multiple of 4, like 41 itself, and the 36 or 32 beans left make the
            // later rows add up to multiples of 4.
            QVERIFY(past == 5 || past == 9);
            QVERIFY(present == 4 || present == 8 || present == 12);
            QVERIFY(future == 4 || future == 8 || future == 12);
            // Three ones add up to 3, which is no multiple of 4, so a cast cannot produce The
            // Three Stars.
            QVERIFY(!(c[3] == 1 && c[4] == 1 && c[5] == 1));
            // The sum of 9 would be allowed, but only heaps of 12, 13, 12 leave these counts and
            // they add up to 37, not 41. A cast cannot produce The Saddlebag either.
            QVERIFY(!(c[0] == 4 && c[1] == 1 && c[2] == 4));
            for (int k = 0; k < 9; ++k)
                seen.perSquare[k][c[std::size_t(k)] - 1] += 1.0 / kCasts;
            const Interpretation in = InterpretReading(r);
            seen.none += (in.condition == "None") / double(kCasts);
            seen.chance += conditionLists(in, "Chance") / double(kCasts);
            seen.balance += conditionLists(in, "Balance ") / double(kCasts);
        }

        Frequencies exact;
        for (const auto& [counts, p] : exactCastDistribution()) {
            for (int k = 0; k < 9; ++k)
                exact.perSquare[k][counts[std::size_t(k)] - 1] += p;
            // Runs the real interpretation on each possible cast and weights the outcome by its
            // probability, so no sampling error enters the exact figures.
            const Interpretation in = InterpretReading(Reading{counts});
            exact.none += (in.condition == "None") * p;
            exact.chance += conditionLists(in, "Chance") * p;
            exact.balance += conditionLists(in, "Balance ") * p;
        }
        // The standard error of a share over 100000 casts is at most 0.5 / sqrt(100000), about
        // 0.0016.
        constexpr double kTolerance = 0.01;
        for (int k = 0; k < 9; ++k)
            for (int v = 0; v < 4; ++v)
                QVERIFY(qAbs(seen.perSquare[k][v] - exact.perSquare[k][v]) < kTolerance);
        QVERIFY2(qAbs(seen.none - exact.none) < kTolerance, qPrintable(QString::number(seen.none)));
        QVERIFY(qAbs(seen.chance - exact.chance) < kTolerance);
        QVERIFY(qAbs(seen.balance - exact.balance) < kTolerance);
        // The rounded figures quoted for the product.
        QVERIFY(qAbs(exact.none - 0.41) < 0.01);
        QVERIFY(qAbs(exact.chance - 0.34) < 0.01);
        QVERIFY(qAbs(exact.balance - 0.19) < 0.01);
    }
};

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestCasting)
#include "test_casting.moc"
