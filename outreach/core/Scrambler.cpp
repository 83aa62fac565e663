#include "outreach/core/Scrambler.h"

namespace {

QString shiftReversed(const QString& text, int shift)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        // Outside the single-byte range a character stands as '?', as a code
        // page's default character would.
        const int code = ch.unicode() <= 0xff ? ch.unicode() : '?';
        const int moved = code + shift;
        if (moved >= 0 && moved <= 0xff)
            out.prepend(QChar(char16_t(moved)));
    }
    return out;
}

} // namespace

namespace Scrambler {

QString Scramble(const QString& text) { return shiftReversed(text, kShift); }

QString Unscramble(const QString& text) { return shiftReversed(text, -kShift); }

} // namespace Scrambler
