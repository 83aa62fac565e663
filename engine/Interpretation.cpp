/*
 * Turns the nine bean counts of a reading into display text. Each count picks one of four
 * elements, which gives its square a title and a description; the counts of a row joined by dashes
 * give the row's code; and a table of predicates over the whole reading gives the condition text.
 * The tables are indexed directly, so counts must be 1 to 4 and square numbers 1 to 9. Nothing is
 * kept between calls.
 */
#include "engine/Interpretation.h"

#include "engine/Reading.h"

namespace {

struct Element {
    const char* word;
    const char* description;
};

// The position is the meaning: entry 0 belongs to a count of one bean and entry 3 to a count of
// four, so reordering the entries changes the text of every reading.
constexpr Element kElements[4] = {
    {"Fire", "This represents the element fire. This stands for enthusiasm, action and the will "
             "to achieve your goal."},
    {"Water", "This represents the element water. This stands for the good and the bad and "
              "symbolizes the worries and problems."},
    {"Air", "This represents the element air. This stands for the animals, vegetation and "
            "symbolizes travel, battles and partnerships."},
    {"Earth", "This represents the element earth. This stands for prosperity and ownership."},
};

constexpr const char* kBodyParts[9] = {"Eye", "Head", "Eye", "Hand", "Heart",
                                       "Hand", "Foot", "Horse", "Foot"};

// The predicates are lambdas without captures, which is what lets them convert to a plain function
// pointer.
struct Combination {
    const char* name;
    const char* description;
    bool (*holds)(const Reading&);
};

// c(r, k) is the count of square k.
constexpr int c(const Reading& r, int k) { return r.counts[std::size_t(k - 1)]; }
constexpr bool all(const Reading& r, int a, int b, int d, int v)
{
    return c(r, a) == v && c(r, b) == v && c(r, d) == v;
}

// The table order is the order of the output, and several entries can hold at once: nine counts of
// 2 list Satisfaction, Harmony, News and "Balance ". The names are output text too, including the
// space that ends "Balance ".
const Combination kCombinations[13] = {
    {"The Three Stars", "You can expect good luck to come your way.",
     [](const Reading& r) { return all(r, 4, 5, 6, 1); }},
    {"Mother Earth",
     "This is a very good combination. Everything will work out for you. You are in for a lot of "
     "good luck, happiness and prosperity.",
     [](const Reading& r) { return all(r, 7, 8, 9, 4); }},
    {"Satisfaction", "You will be happy with your achievements.",
     [](const Reading& r) { return all(r, 1, 4, 7, 2); }},
    {"Inspiration", "You will be a source of inspiration for someone.",
     [](const Reading& r) { return all(r, 1, 4, 7, 1); }},
    {"Good Fortune", "Luck is knocking on your doors. So don't lose heart and carry forward.",
     [](const Reading& r) { return all(r, 1, 4, 7, 3); }},
    {"Chance", "You can do it if you have the will to fight. Success is just out of your reach.",
     [](const Reading& r) {
         // Three counts of 3 also add up to 9, so Good Fortune is accompanied by Chance.
         const int sum = c(r, 1) + c(r, 4) + c(r, 7);
         return sum == 7 || sum == 9;
     }},
    {"Harmony", "You will lead a peaceful and calm life. This is the time to proceed ahead.",
     [](const Reading& r) { return all(r, 2, 5, 8, 2); }},
    {"The Way Forward", "You will make a journey soon or make some progress in life.",
     [](const Reading& r) { return all(r, 2, 5, 8, 1); }},
    {"Joy", "You are in for a lot of happiness and joy in your life.",
     [](const Reading& r) { return all(r, 2, 5, 8, 3); }},
    {"News", "You are about to receive some good news.",
     [](const Reading& r) { return all(r, 1, 5, 9, 2) || all(r, 3, 5, 7, 2); }},
    {"Balance ", "You may be about to start a new venture with a partner.",
     [](const Reading& r) { return c(r, 3) + c(r, 5) + c(r, 7) == c(r, 1) + c(r, 5) + c(r, 9); }},
    {"The Comet", "This is a very lucky omen.",
     [](const Reading& r) { return c(r, 1) == 1 && c(r, 2) == 1 && c(r, 3) == 3; }},
    {"The Saddlebag",
     "Your thoughts are not clear. Clear your mind and think carefully before making your "
     "decision.",
     [](const Reading& r) { return c(r, 1) == 4 && c(r, 2) == 1 && c(r, 3) == 4; }},
};

const Element& elementOf(int count) { return kElements[count - 1]; }

std::string rowCode(const Reading& r, int highest)
{
    std::string code;
    // Goes down from the highest square because that one stands leftmost on screen: counts 1, 1, 3
    // in squares 1 to 3 give "3-1-1".
    for (int k = highest; k > highest - 3; --k) {
        if (!code.empty())
            code += '-';
        // Yields a single digit, which is enough for counts of 1 to 4.
        code += char('0' + c(r, k));
    }
    return code;
}

} // namespace

const char* SquareBodyPart(int square) { return kBodyParts[square - 1]; }

std::string SquareCaption(int square)
{
    return std::to_string(square) + ". " + SquareBodyPart(square);
}

Interpretation InterpretReading(const Reading& reading)
{
    Interpretation result;
    for (int k = 1; k <= 9; ++k) {
        const Element& element = elementOf(c(reading, k));
        result.titles[std::size_t(k - 1)] = std::string(element.word) + " in " + SquareBodyPart(k);
        result.descriptions[std::size_t(k - 1)] = element.description;
    }
    result.rowCodes = {rowCode(reading, 3), rowCode(reading, 6), rowCode(reading, 9)};

    for (const Combination& combination : kCombinations) {
        if (combination.holds(reading)) {
            // Each entry is the name, a line break, the description and an empty line, so a text
            // that is not "None" ends in an empty line.
            result.condition += combination.name;
            result.condition += "\r\n";
            result.condition += combination.description;
            result.condition += "\r\n\r\n";
        }
    }
    // Still empty means that no predicate held.
    if (result.condition.empty())
        result.condition = "None";
    return result;
}
