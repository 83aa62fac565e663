// The baseline for start-up time and memory: the smallest Qt Widgets program
// that shows a window, built with the same flags as Kestrune.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Minimal"));
    window.setWindowTitle(QStringLiteral("Minimal Qt Widgets"));
    window.resize(523, 401);
    window.show();
    return QApplication::exec();
}
