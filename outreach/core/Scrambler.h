#pragma once

#include <QString>

// The reversible scrambling of setting names and values: the text reversed,
// every character code moved up (or, to unscramble, down) by a fixed shift.
// Codes are single bytes; a character that would leave 0..255 is dropped.
namespace Scrambler {
inline constexpr int kShift = 7;
QString Scramble(const QString& text);
QString Unscramble(const QString& text);
} // namespace Scrambler
