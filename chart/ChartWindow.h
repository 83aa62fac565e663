#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <vector>

struct Interpretation;
struct Reading;
class BeanGrid;
class QLabel;
class QMenu;
class ReadingKeeper;
struct ReadingSheet;
namespace Ui {
class ChartWindow;
}

// The chart window: one reading's grid of beans and its interpretation. It is
// made anew for every reading, shown as soon as it is filled, and destroyed
// when it closes, by Back or for good. Back, About and the close are told to
// whoever made it, by signal.
class ChartWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ChartWindow(QWidget* parent = nullptr);
    ~ChartWindow() override;

    // Fills the window with one reading, cast at `castAt`; does not show it.
    void showReading(const Reading& reading, const Interpretation& interpretation,
                     const QDateTime& castAt = QDateTime::currentDateTime());
    BeanGrid* grid() const;
    // The reading as it is kept: copied, saved and printed.
    ReadingSheet readingSheet() const;
    ReadingKeeper* keeper() const { return m_keeper; }
    // The whole reading as plain text, in the order the window shows it.
    QString readingAsText() const;

signals:
    // Back: whoever made the window returns to its own window, discarding this one.
    void backRequested();
    void aboutRequested();
    // The window is closing for good (Exit, or its title bar) and not by Back.
    void closed();

public slots:
    // Exit: closes the window for good; closed() tells whoever made it.
    void closeChart();
    // Back: backRequested(), then the window closes.
    void goBack();

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLook();
    void makeReadingWalkable();
    void makeReadingMenu();
    // Opens the reading's menu at `globalPos`, or beside the focus when no
    // place is given (the Menu key, Shift+F10); in the special combinations
    // it follows their own text commands.
    void openReadingMenu(const QPoint& globalPos = QPoint(), bool atFocus = true);
    // Square k as read out and copied: "1. Eye: 3 beans. Air in Eye. ...".
    QString squareText(int square) const;
    std::unique_ptr<Ui::ChartWindow> ui;
    // Row codes and squares in reading order, as Tab and the arrows walk them.
    std::vector<QLabel*> m_readingOrder;
    bool m_leavingByBack = false;
    QDateTime m_castAt;
    ReadingKeeper* m_keeper = nullptr;
    QPointer<QMenu> m_openMenu;
};
