// The baselines for start-up time and memory, built with the same flags as
// Kestrune: the smallest Qt Widgets program that shows a window (a bare
// label), or, given "--main-window", a main window with a menu bar and the
// label as its central widget, the shape of Kestrune's own first window.
// Given "--timed", a window that is one button: a click on it starts a precise
// ten-second timer that shows a second, bare window ("Minimal Chart") of the
// chart's size, the floor for Kestrune's click-to-chart time.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <cstring>

int main(int argc, char* argv[])
{
    const bool mainWindow = argc > 1 && std::strcmp(argv[1], "--main-window") == 0;
    const bool timed = argc > 1 && std::strcmp(argv[1], "--timed") == 0;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    if (timed) {
        QPushButton start(QStringLiteral("Start"));
        start.setWindowTitle(QStringLiteral("Minimal Qt Widgets"));
        start.resize(523, 401);
        QLabel* chart = nullptr;
        QObject::connect(&start, &QPushButton::clicked, &start, [&chart] {
            QTimer::singleShot(10000, Qt::PreciseTimer, [&chart] {
                delete chart;
                chart = new QLabel(QStringLiteral("Chart"));
                chart->setWindowTitle(QStringLiteral("Minimal Chart"));
                chart->resize(776, 570);
                chart->show();
            });
        });
        start.show();
        const int code = QApplication::exec();
        delete chart;
        return code;
    }
    QLabel label(QStringLiteral("Minimal"));
    QMainWindow window;
    QWidget* shown = &label;
    if (mainWindow) {
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.menuBar()->addMenu(QStringLiteral("&Help"));
        window.setCentralWidget(new QLabel(QStringLiteral("Minimal")));
        shown = &window;
    }
    shown->setWindowTitle(QStringLiteral("Minimal Qt Widgets"));
    shown->resize(523, 401);
    shown->show();
    return QApplication::exec();
}
