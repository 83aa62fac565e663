// Takes many readings in a row in one process, as a user pressing the reading
// button and Back over and over would, with a clock that makes each reading's
// ten seconds pass at once. Every 100 readings (every 1000 after the first
// 1000) it prints the resident and the anonymous memory, the heap in use, the
// open descriptors, the threads and what Qt's pixmap cache holds, so that
// growth from one reading to the next shows as a slope; at the end, the growth
// per 100 readings over the first readings and over the last, which tells a
// growth that goes on from one that has reached its ceiling.
//   soak_readings [readings]   (12000 by default: long enough to tell a growth
//   that stops from one that goes on)
// Qt's own count of what its pixmap cache holds, declared for Qt's tests.
#define Q_TEST_QPIXMAPCACHE
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmapCache>
#include <QPushButton>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

#include "app/AppSetup.h"
#include "app/Program.h"
#include "chart/ChartWindow.h"
#include "app/MainWindow.h"
#include "tests/support/FakeWaitClock.h"

namespace {

long statusField(const QByteArray& status, const char* name)
{
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(name))
            return line.mid(int(qstrlen(name))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

struct Figures {
    int readings = 0;
    long anonymous = 0;
    long heap = 0;
    long cache = 0;
};

Figures report(int readings)
{
    Figures figures;
    figures.readings = readings;
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return figures;
    const QByteArray status = file.readAll();
    const auto descriptors = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
    // What malloc has handed out and not had back: growth here is memory the
    // program (or a library) holds; growth of anonymous memory without it is
    // the allocator's own (free space it keeps).
    const struct mallinfo2 heap = mallinfo2();
    figures.anonymous = statusField(status, "RssAnon:");
    figures.heap = long(heap.uordblks / 1024);
    figures.cache = QPixmapCache::totalUsed();
    std::printf("%6d readings: rss %6ld kB  anonymous %6ld kB  heap in use %6ld kB  descriptors %3lld  threads %2ld"
                "  pixmap cache %5ld kB\n",
                readings, statusField(status, "VmRSS:"), figures.anonymous, figures.heap,
                static_cast<long long>(descriptors), statusField(status, "Threads:"), figures.cache);
    std::fflush(stdout);
    return figures;
}

// Growth per 100 readings from `from` to `to`.
void slope(const char* what, const Figures& from, const Figures& to)
{
    const double per = 100.0 / (to.readings - from.readings);
    std::printf("%s, readings %d to %d, per 100 readings: anonymous %+.1f kB  heap in use %+.1f kB  pixmap cache "
                "%+.1f kB\n",
                what, from.readings, to.readings, double(to.anonymous - from.anonymous) * per,
                double(to.heap - from.heap) * per, double(to.cache - from.cache) * per);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication();
    const int total = argc > 1 ? std::atoi(argv[1]) : 12000;
    // The style keeps what it draws of buttons and scroll bars in Qt's pixmap
    // cache, under names that hold the palette's serial number, new with
    // every window. Each chart empties the cache as it goes, so the cache
    // itself holds next to nothing; what still grows with every reading goes
    // when the cache is off: KESTRUNE_SOAK_NO_PIXMAP_CACHE=1 (its limit at 0)
    // shows what else grows.
    if (qEnvironmentVariableIsSet("KESTRUNE_SOAK_NO_PIXMAP_CACHE"))
        QPixmapCache::setCacheLimit(0);
    std::printf("pixmap cache limit %d kB\n", QPixmapCache::cacheLimit());
    FakeWaitClock clock;
    Program program;
    MainWindow& main = *program.start();
    report(0);
    // The first readings after those that warm up, and the last: the slopes.
    const int warmed = std::min(100, total);
    const int firstEnd = std::min(warmed + 500, total);
    const int lastStart = std::max(firstEnd, total - 500);
    Figures atWarmed, atFirstEnd, atLastStart, atEnd;
    for (int done = 1; done <= total; ++done) {
        main.findChild<QPushButton*>(QStringLiteral("readingButton"))->click();
        clock.advance(std::chrono::seconds(10));
        ChartWindow* chart = program.chart();
        if (!chart || !chart->isVisible()) {
            std::fprintf(stderr, "reading %d showed no chart\n", done);
            return 1;
        }
        // Painted, as on a screen, then Back.
        chart->repaint();
        QCoreApplication::processEvents();
        chart->findChild<QPushButton*>(QStringLiteral("backButton"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.repaint();
        QCoreApplication::processEvents();
        const bool listed = done == 50 || (done % 100 == 0 && (done <= 1000 || done % 1000 == 0));
        const bool marked = done == warmed || done == firstEnd || done == lastStart || done == total;
        if (listed || marked) {
            const Figures figures = report(done);
            if (done == warmed)
                atWarmed = figures;
            if (done == firstEnd)
                atFirstEnd = figures;
            if (done == lastStart)
                atLastStart = figures;
            if (done == total)
                atEnd = figures;
        }
    }
    if (firstEnd > warmed)
        slope("at the start", atWarmed, atFirstEnd);
    if (total > lastStart)
        slope("at the end", atLastStart, atEnd);
    return 0;
}
