#pragma once

#include <array>
#include <string>

struct Reading;

// The texts of one reading. titles and descriptions are in square order 1 to 9;
// rowCodes are past, present, future, each listing its row left to right on
// screen (c3-c2-c1, c6-c5-c4, c9-c8-c7).
struct Interpretation {
    std::array<std::string, 9> titles;
    std::array<std::string, 9> descriptions;
    std::array<std::string, 3> rowCodes;
    std::string condition;
};

Interpretation InterpretReading(const Reading& reading);

// "1. Eye" ... "9. Foot": the caption of square k (1 to 9) on the grid.
std::string SquareCaption(int square);
// "Eye", "Head", ... for square k (1 to 9).
const char* SquareBodyPart(int square);
