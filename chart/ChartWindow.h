#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <vector>

struct Interpretation;
struct Reading;
class BeanGrid;
class QAction;
class QLabel;
class QMenu;
class QPrinter;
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
    // The whole reading as plain text, in the order the window shows it.
    QString readingAsText() const;
    // The reading as it is saved and printed.
    ReadingSheet readingSheet() const;
    // The name it is offered to be saved under, without a suffix.
    QString suggestedFileName() const;
    // Writes the reading to `path` as a PDF page or as a picture of the
    // window, whole or not at all, and says so; a failure is shown in a
    // message box. False when it failed.
    bool saveReadingTo(const QString& path, bool asPicture);
    // Prints the reading's page on `printer` and says so; a failure is shown
    // in a message box. False when it failed.
    bool printOn(QPrinter* printer);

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
    // The reading's menu and its commands.
    void copyReading();
    void saveReading();
    void printReading();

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
    void showFailure(const QString& text);
    // Square k as read out and copied: "1. Eye: 3 beans. Air in Eye. ...".
    QString squareText(int square) const;
    std::unique_ptr<Ui::ChartWindow> ui;
    // Row codes and squares in reading order, as Tab and the arrows walk them.
    std::vector<QLabel*> m_readingOrder;
    bool m_leavingByBack = false;
    QDateTime m_castAt;
    QAction* m_copyAction = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_printAction = nullptr;
    QPointer<QMenu> m_openMenu;
    std::unique_ptr<QPrinter> m_printer;
};
