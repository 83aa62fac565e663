// Takes many readings in a row in one process, as a user pressing the reading
// button and Back over and over would, with a clock that makes each reading's
// ten seconds pass at once. Every 100 readings it prints the resident and the
// anonymous memory, the heap in use, the open descriptors and the threads, so
// that growth from one reading to the next shows as a slope.
//   soak_readings [readings]   (1000 by default)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmapCache>
#include <QPushButton>
#include <QTextStream>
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

void report(int readings)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray status = file.readAll();
    const auto descriptors = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
    // What malloc has handed out and not had back: growth here is memory the
    // program (or a library) holds; growth of anonymous memory without it is
    // the allocator's own (free space it keeps).
    const struct mallinfo2 heap = mallinfo2();
    std::printf("%6d readings: rss %6ld kB  anonymous %6ld kB  heap in use %6zu kB  descriptors %3lld  threads %2ld\n",
                readings, statusField(status, "VmRSS:"), statusField(status, "RssAnon:"), heap.uordblks / 1024,
                static_cast<long long>(descriptors), statusField(status, "Threads:"));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication();
    const int total = argc > 1 ? std::atoi(argv[1]) : 1000;
    // The style keeps what it draws of buttons and scroll bars in Qt's pixmap
    // cache, under names that hold the palette's serial number, new with
    // every window; the cache lets go of them by its own timers (every 10 to
    // 30 s of real time) and at 10 MB. Readings that take no time outrun those
    // timers: KESTRUNE_SOAK_NO_PIXMAP_CACHE=1 takes the cache out, to show
    // what else grows.
    if (qEnvironmentVariableIsSet("KESTRUNE_SOAK_NO_PIXMAP_CACHE"))
        QPixmapCache::setCacheLimit(0);
    FakeWaitClock clock;
    Program program;
    MainWindow& main = *program.start();
    report(0);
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
        if (done % 100 == 0 || done == 50)
            report(done);
    }
    return 0;
}
