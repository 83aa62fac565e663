#include "chart/ReadingSheet.h"

#include <QLocale>
#include <langinfo.h>

namespace {

#if defined(__GLIBC__)
// The paper's size in the locale's LC_PAPER, in millimetres (glibc keeps it
// as a number in place of the text pointer).
int paperMillimetres(nl_item item)
{
    union {
        const char* text;
        unsigned int number;
    } value{};
    value.text = nl_langinfo(item);
    return int(value.number);
}
#endif

} // namespace

QPageSize LocalePaperSize()
{
#if defined(__GLIBC__)
    return PaperOfSize(paperMillimetres(_NL_PAPER_WIDTH), paperMillimetres(_NL_PAPER_HEIGHT));
#else
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
#endif
}
