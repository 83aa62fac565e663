// Takes many readings in a row in one process, as a user pressing the reading
// button and Back over and over would, with a clock that makes each reading's
// ten seconds pass at once. Every 100 readings it prints the resident and the
// anonymous memory, the open descriptors and the threads, so that growth from
// one reading to the next shows as a slope.
//   soak_readings [readings]   (1000 by default)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextStream>
#include <cstdio>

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
    std::printf("%6d readings: rss %6ld kB  anonymous %6ld kB  descriptors %3lld  threads %2ld\n", readings,
                statusField(status, "VmRSS:"), statusField(status, "RssAnon:"), static_cast<long long>(descriptors),
                statusField(status, "Threads:"));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SetUpApplication();
    const int total = argc > 1 ? std::atoi(argv[1]) : 1000;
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
