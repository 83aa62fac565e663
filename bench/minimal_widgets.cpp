// The baselines for start-up time and memory, built with the same flags as
// Kestrune: the smallest Qt Widgets program that shows a window (a bare
// label), or, given "--main-window", a main window with a menu bar and the
// label as its central widget, the shape of Kestrune's own first window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <cstring>

int main(int argc, char* argv[])
{
    const bool mainWindow = argc > 1 && std::strcmp(argv[1], "--main-window") == 0;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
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
