#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "chart/ReadingSheet.h"

class BeanGrid;
class QAction;
class QFileDialog;
class QMainWindow;
class QMenu;
class QMessageBox;
class QPlainTextEdit;
class QPrintDialog;
class QPrinter;

// Keeps the reading a window shows: copied as text, saved as a one-page PDF
// or a picture of the window, printed. It owns the three commands, their
// dialogs and what they tell the user; the window puts the commands where
// its user finds them.
class ReadingKeeper : public QObject {
    Q_OBJECT

public:
    // `window` shows the reading, with `grid` in it; `sheet` gives the
    // reading as it is kept, at the moment it is asked for.
    ReadingKeeper(QMainWindow* window, const BeanGrid* grid, std::function<ReadingSheet()> sheet);
    ~ReadingKeeper() override;

    // "&Copy Reading", "&Save Reading As…", "&Print Reading…", with the
    // platform's keys, which work wherever the focus is in the window.
    QAction* copyAction() const { return m_copyAction; }
    QAction* saveAction() const { return m_saveAction; }
    QAction* printAction() const { return m_printAction; }
    // Puts the three commands on a menu that is made for one opening: they
    // are its own (a screen reader meets them afresh in each new menu) and
    // do what the window's do.
    void addCommandsTo(QMenu* menu) const;
    // A text box of the window's that scrolls: when it has the focus and a
    // selection, Copy copies that; a picture shows it unfolded, all of its
    // text in view.
    void setTextBox(QPlainTextEdit* box);

    // The reading as it is copied.
    QString text() const;
    // The name it is offered to be kept under, without a suffix.
    QString suggestedFileName() const;
    // The window as drawn, at twice its size, without a passing notice and
    // with its text box unfolded.
    QImage picture() const;

    // Writes the reading to `path` as a PDF page or as the window's picture,
    // whole or not at all, and says so; a failure is shown in a message box.
    // False when it failed.
    bool saveTo(const QString& path, bool asPicture);
    // Prints the reading's page on `printer`, or writes it whole to the file
    // it prints to, and says so only once the print server took the job or
    // the file is written; a failure is shown in a message box with its
    // reason. False when it failed.
    bool printOn(QPrinter* printer);

public slots:
    void copy();
    // The file dialog, in the documents folder with the name offered.
    void save();
    // The print dialog.
    void print();

private:
    void openSaveDialog(const QString& folder, const QString& name, bool asPicture);
    void showFailure(const QString& text);
    void tell(const QString& text);

    QMainWindow* m_window;
    const BeanGrid* m_grid;
    std::function<ReadingSheet()> m_sheet;
    QPointer<QPlainTextEdit> m_textBox;
    QAction* m_copyAction;
    QAction* m_saveAction;
    QAction* m_printAction;
    QPointer<QFileDialog> m_saveDialog;
    QPointer<QPrintDialog> m_printDialog;
    QPointer<QMessageBox> m_failure;
    std::unique_ptr<QPrinter> m_printer;
};
