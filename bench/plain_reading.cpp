// The baseline for the processor time one reading costs with a screen reader
// listening: a plain Qt program holding the same controls as Kestrune's main
// window and chart (the same .ui files), made and shown the same way: the
// texts shown and focused at 4 and 8 s after a click on the reading button,
// then at 10 s a new chart window filled with a reading's texts, shown in the
// main window's place while the main window hides. Back closes the chart and
// shows the main window again. None of Kestrune's own looks, names or logic.
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include "ui_ChartWindow.h"
#include "ui_MainWindow.h"

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QMainWindow main;
    Ui::MainWindow mainUi;
    mainUi.setupUi(&main);
    main.setWindowTitle(QStringLiteral("Plain Reading"));
    for (QWidget* text : {static_cast<QWidget*>(mainUi.thinkLabel), static_cast<QWidget*>(mainUi.breatheLabel),
                          static_cast<QWidget*>(mainUi.pleaseWaitPanel)})
        text->hide();
    QObject::connect(mainUi.readingButton, &QPushButton::clicked, &main, [&] {
        mainUi.thinkLabel->show();
        mainUi.thinkLabel->setFocus();
        mainUi.readingButton->hide();
        QTimer::singleShot(4000, Qt::PreciseTimer, &main, [&] {
            mainUi.breatheLabel->show();
            mainUi.breatheLabel->setFocus();
        });
        QTimer::singleShot(8000, Qt::PreciseTimer, &main, [&] {
            mainUi.pleaseWaitPanel->show();
            mainUi.pleaseWaitLabel->setFocus();
        });
        QTimer::singleShot(10000, Qt::PreciseTimer, &main, [&] {
            auto* chart = new QMainWindow;
            chart->setAttribute(Qt::WA_DeleteOnClose);
            auto* chartUi = new Ui::ChartWindow;
            chartUi->setupUi(chart);
            chart->setWindowTitle(QStringLiteral("Plain Chart"));
            for (QLabel* label : chart->findChildren<QLabel*>())
                if (label->text().isEmpty())
                    label->setText(QStringLiteral("Fire in Eye"));
            chartUi->specialCombinationText->setPlainText(QStringLiteral("Chance"));
            QObject::connect(chartUi->backButton, &QPushButton::clicked, chart, [&main, &mainUi, chart, chartUi] {
                mainUi.thinkLabel->hide();
                mainUi.breatheLabel->hide();
                mainUi.pleaseWaitPanel->hide();
                mainUi.readingButton->show();
                mainUi.readingButton->setFocus();
                main.show();
                chart->close();
                delete chartUi;
            });
            chart->move(main.pos());
            chart->show();
            main.hide();
        });
    });
    main.show();
    return QApplication::exec();
}
