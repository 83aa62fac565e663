#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "links/BannerStrip.h"

struct Interpretation;
struct Reading;
class PacedSteps;
namespace Ui {
class MainWindow;
}

// The main window: the invitation to a reading and its preparation sequence,
// paced by timers: the texts at 4 and 8 s, then the reading at 10 s, cast and
// handed on by readingCast(). Closing the window (Exit, its title bar)
// abandons a reading under way and says closed().
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // The start-up draw of which offer the bottom banner shows.
    void drawBannerOffer();
    // That draw, 1 to 6 (0 before it).
    int offerDraw() const { return m_offerDraw; }
    bool isPreparing() const;

signals:
    void readingCast(const Reading& reading, const Interpretation& interpretation);
    void closed();

public slots:
    // The reading button: the preparation texts one after the other, then
    // the reading. A second request while one is under way does nothing.
    void requestReading();
    void closeWindow();
    void showAbout();
    // Back to the invitation, the focus on the reading button.
    void showReadyState();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void applyLook();
    BannerStrip bannerStrip() const;
    void castReading();

    std::unique_ptr<Ui::MainWindow> ui;
    QPointer<PacedSteps> m_preparation;
    int m_offerDraw = 0;
};
