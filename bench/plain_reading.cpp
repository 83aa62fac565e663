// The baseline for the processor time one reading costs with a screen reader
// listening: a plain Qt program holding the same controls as Kestrune's main
// window and chart (the same .ui files), made and shown the same way: the
// texts shown and focused at 4 and 8 s after a click on the reading button,
// then at 10 s a new chart window filled with a reading, shown in the main
// window's place while the main window hides. The chart holds what
// Kestrune's does: a reading's beans, codes, titles, descriptions and special
// combinations, and the same accessible names for the window, each row's code
// and each square, set with plain Qt calls. Back closes the chart and shows
// the main window again. None of Kestrune's own looks or logic.
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include "chart/BeanGrid.h"
#include "engine/Interpretation.h"
#include "engine/Reading.h"
#include "ui_ChartWindow.h"
#include "ui_MainWindow.h"

namespace {

// The labels of square k (1 to 9): its title and its description.
struct Square {
    QLabel* Ui::ChartWindow::*title;
    QLabel* Ui::ChartWindow::*description;
};

constexpr Square kSquares[9] = {
    {&Ui::ChartWindow::pastBottomElementLabel, &Ui::ChartWindow::pastBottomDescriptionLabel},
    {&Ui::ChartWindow::pastMiddleElementLabel, &Ui::ChartWindow::pastMiddleDescriptionLabel},
    {&Ui::ChartWindow::pastTopElementLabel, &Ui::ChartWindow::pastTopDescriptionLabel},
    {&Ui::ChartWindow::presentBottomElementLabel, &Ui::ChartWindow::presentBottomDescriptionLabel},
    {&Ui::ChartWindow::presentMiddleElementLabel, &Ui::ChartWindow::presentMiddleDescriptionLabel},
    {&Ui::ChartWindow::presentTopElementLabel, &Ui::ChartWindow::presentTopDescriptionLabel},
    {&Ui::ChartWindow::futureBottomElementLabel, &Ui::ChartWindow::futureBottomDescriptionLabel},
    {&Ui::ChartWindow::futureMiddleElementLabel, &Ui::ChartWindow::futureMiddleDescriptionLabel},
    {&Ui::ChartWindow::futureTopElementLabel, &Ui::ChartWindow::futureTopDescriptionLabel},
};

void fill(QMainWindow* chart, Ui::ChartWindow* ui)
{
    const Reading reading = CastReading();
    const Interpretation interpretation = InterpretReading(reading);
    chart->setAccessibleName(QStringLiteral("Your Kumalak Reading, ") + chart->windowTitle());
    QGroupBox* const rows[3] = {ui->pastBox, ui->presentBox, ui->futureBox};
    QLabel* const codes[3] = {ui->pastCodeLabel, ui->presentCodeLabel, ui->futureCodeLabel};
    for (int row = 0; row < 3; ++row) {
        const QString code = QString::fromStdString(interpretation.rowCodes[std::size_t(row)]);
        codes[row]->setText(code);
        codes[row]->setAccessibleName(rows[row]->title() + QStringLiteral(", ") + code);
    }
    for (int square = 1; square <= 9; ++square) {
        const auto k = std::size_t(square - 1);
        const int count = reading.counts[k];
        ui->beanGrid->pile(square)->showBeans(count);
        const QString title = QString::fromStdString(interpretation.titles[k]);
        const QString description = QString::fromStdString(interpretation.descriptions[k]);
        (ui->*kSquares[k].title)->setText(title);
        (ui->*kSquares[k].description)->setText(description);
        (ui->*kSquares[k].title)
            ->setAccessibleName(QString::fromStdString(SquareCaption(square)) + QStringLiteral(": ") +
                                (count == 1 ? QStringLiteral("1 bean") : QStringLiteral("%1 beans").arg(count)) +
                                QStringLiteral(". ") + title + QStringLiteral(". ") + description);
    }
    ui->specialCombinationText->setPlainText(QString::fromStdString(interpretation.condition));
}

} // namespace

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
            fill(chart, chartUi);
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
