/*
 * Carries out copy, save and print for one window's reading, from the menu command to the message
 * that tells how it went. Each of them asks the sheet callback for the reading at the moment it is
 * needed, so no copy of it is held between commands. Save and print open a dialog without blocking
 * and do the work in a queued call after it is accepted; both file routes first ask whether the
 * path may be written, then write through the same whole-file helper. Pictures are drawn from the
 * live widgets, which are enlarged for the drawing and then put back. Outcomes end either in a
 * passing notice or in a message box that the save route can wait on.
 */
#include "chart/ReadingKeeper.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStandardPaths>
#include <vector>

#include "chart/BeanGrid.h"
#include "chart/PrintServer.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Caption.h"
#include "toolkit/MsgBox.h"
#include "toolkit/UserFiles.h"

namespace {

// The two filters are compared as whole strings to find the type chosen, so the dialog's list, its
// selection and those comparisons must all use these same constants.
const QString kPdfFilter = QStringLiteral("PDF document (*.pdf)");
const QString kPngFilter = QStringLiteral("PNG picture (*.png)");

// Gives the sentence shown under a failed save or print. An empty result means the path may be
// written, and callers test just that; a new kind of refusal therefore needs its own case here, or
// it would count as permission.
QString refusalText(WriteRefusal refusal)
{
    switch (refusal) {
    case WriteRefusal::NotARegularFile:
        return QStringLiteral("It is not a regular file.");
    case WriteRefusal::LinkToNothing:
        return QStringLiteral("It is a link to a file that does not exist.");
    case WriteRefusal::None:
        break;
    }
    return QString();
}

// The print dialog checks a file it is to print to by opening it before it
// takes it; on a pipe that open waits for a reader, holding the whole
// program, and on a link to no file it makes that file. Such a file is
// refused first: its OK (the button, Return) asks here before the dialog's
// own checks.
class ReadingPrintDialog : public QPrintDialog {
public:
    ReadingPrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
    {
        // Qt's dialog holds its button box as a direct child. Should none be found, the dialog
        // keeps its own wiring and the check in accept() still applies.
        auto* buttons = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        if (!buttons)
            return;
        // Cuts the button box's accepted signal from this dialog, so that the handler connected
        // next is the one that runs. Left connected, the dialog's own check would open the file
        // before refusedFile() had looked at it.
        disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
        // _q_checkFields is a slot found by name at run time; where the dialog has no such slot,
        // invokeMethod returns false and accept() is called directly.
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            if (refusedFile())
                return;
            // The dialog's own checks (a folder, a file that cannot be
            // written, the question before replacing one), then accept().
            if (!QMetaObject::invokeMethod(this, "_q_checkFields"))
                accept();
        });
    }

    // Covers the ways of accepting that do not pass through the button handler. After a refusal
    // the base accept() is not reached, so the dialog stays open for another name.
    void accept() override
    {
        if (!refusedFile())
            QPrintDialog::accept();
    }

private:
    // True when the dialog is set to a file that must not be opened, after telling the user why.
    bool refusedFile()
    {
        // The file name field is looked up by the object name Qt gives it. A missing or disabled
        // field means that the output is not a file, so there is nothing to refuse.
        const auto* file = findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!file || !file->isEnabled())
            return false;
        const QString path = file->text();
        QString refusal;
        switch (RefusalToWrite(path)) {
        case WriteRefusal::NotARegularFile:
            refusal = QStringLiteral("%1 is not a regular file.\nPlease choose a different file name.");
            break;
        case WriteRefusal::LinkToNothing:
            refusal =
                QStringLiteral("%1 is a link to a file that does not exist.\nPlease choose a different file name.");
            break;
        case WriteRefusal::None:
            return false;
        }
        auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), refusal.arg(path), QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("printFileRefusal"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        // open() returns at once, so the caller gets its refusal while the message is still on the
        // screen; the box deletes itself when closed.
        box->open();
        return true;
    }
};

// Geometries changed for a picture, put back when it is taken.
class Unfolded {
public:
    ~Unfolded()
    {
        // The size limits go back before the geometry, because setGeometry() is held to whatever
        // limits are in force. A widget destroyed in the meantime has left a null pointer and is
        // passed over.
        for (auto each = m_was.rbegin(); each != m_was.rend(); ++each) {
            if (each->widget) {
                each->widget->setMinimumSize(each->least);
                each->widget->setMaximumSize(each->most);
                each->widget->setGeometry(each->place);
            }
        }
    }

    // Makes `box` `by` pixels taller, and with it every widget that holds
    // it up to `top`, moving down what lies below each of them.
    void grow(QWidget* box, QWidget* top, int by)
    {
        // Climbs from the box through its parents and ends after `top`, whose own siblings stay
        // where they are. For a widget at y 100 and 50 high, bottom() is 149 and the threshold
        // 141: a sibling starting at 145 moves down, one starting at 141 does not.
        for (QWidget* widget = box; widget && widget != top->parentWidget(); widget = widget->parentWidget()) {
            // What starts below it, or within its last few pixels (frames
            // drawn edge to edge), lies below it.
            const int bottom = widget->geometry().bottom() - 8;
            if (QWidget* parent = widget->parentWidget(); parent && widget != top) {
                for (QObject* object : parent->children()) {
                    auto* sibling = qobject_cast<QWidget*>(object);
                    if (sibling && sibling != widget && !sibling->isWindow() && sibling->y() > bottom) {
                        // Recorded before the first change, or the destructor would put back a
                        // position already moved.
                        keep(sibling);
                        sibling->move(sibling->x(), sibling->y() + by);
                    }
                }
            }
            keep(widget);
            // A window's fixed size is its screen size, not its picture's.
            widget->setMaximumHeight(QWIDGETSIZE_MAX);
            widget->resize(widget->width(), widget->height() + by);
        }
    }

private:
    struct Was {
        QPointer<QWidget> widget;
        QRect place;
        QSize least;
        QSize most;
    };

    // Only the first state of a widget is kept. grow() runs once for each added line, and later
    // calls find the widget already enlarged; recording it again would lose the original.
    void keep(QWidget* widget)
    {
        for (const Was& was : m_was) {
            if (was.widget == widget)
                return;
        }
        m_was.push_back({widget, widget->geometry(), widget->minimumSize(), widget->maximumSize()});
    }

    std::vector<Was> m_was;
};

} // namespace

// The window becomes the QObject parent, so the keeper and its actions go when the window does.
// `grid` is held as a plain pointer and must stay valid as long as commands can run.
ReadingKeeper::ReadingKeeper(QMainWindow* window, const BeanGrid* grid, std::function<ReadingSheet()> sheet)
    : QObject(window),
      m_window(window),
      m_grid(grid),
      m_sheet(std::move(sheet)),
      m_copyAction(new QAction(QStringLiteral("&Copy Reading"), this)),
      m_saveAction(new QAction(QStringLiteral("&Save Reading As\u2026"), this)),
      m_printAction(new QAction(QStringLiteral("&Print Reading\u2026"), this))
{
    m_copyAction->setObjectName(QStringLiteral("copyReadingAction"));
    m_copyAction->setShortcut(QKeySequence::Copy);
    m_saveAction->setObjectName(QStringLiteral("saveReadingAction"));
    m_saveAction->setShortcut(QKeySequence::Save);
    m_printAction->setObjectName(QStringLiteral("printReadingAction"));
    m_printAction->setShortcut(QKeySequence::Print);
    for (QAction* action : {m_copyAction, m_saveAction, m_printAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // A shortcut works only for an action that belongs to a widget; adding it to the window
        // makes the keys work without any menu being open.
        window->addAction(action);
    }
    connect(m_copyAction, &QAction::triggered, this, &ReadingKeeper::copy);
    connect(m_saveAction, &QAction::triggered, this, &ReadingKeeper::save);
    connect(m_printAction, &QAction::triggered, this, &ReadingKeeper::print);
}

ReadingKeeper::~ReadingKeeper() = default;

void ReadingKeeper::addCommandsTo(QMenu* menu) const
{
    for (QAction* command : {m_copyAction, m_saveAction, m_printAction}) {
        // The item belongs to the menu and goes with it. Text, name and shortcut are copied once,
        // so a later change to the command does not reach a menu already built.
        auto* item = new QAction(command->text(), menu);
        item->setObjectName(command->objectName());
        // Shown beside the item; while the menu is open its keys are its own.
        item->setShortcut(command->shortcut());
        // The window's action has the same key. With a wider context here, Qt would find two
        // matches and report the shortcut as ambiguous, triggering neither.
        item->setShortcutContext(Qt::WidgetShortcut);
        connect(item, &QAction::triggered, command, &QAction::trigger);
        menu->addAction(item);
    }
}

void ReadingKeeper::setTextBox(QPlainTextEdit* box) { m_textBox = box; }

QString ReadingKeeper::text() const { return ReadingText(m_sheet()); }

QString ReadingKeeper::suggestedFileName() const { return m_sheet().fileName; }

void ReadingKeeper::copy()
{
    // A selection is copied only while the box has the focus; one left behind in an unfocused box
    // does not keep the whole reading from being copied.
    if (m_textBox && m_textBox->hasFocus() && m_textBox->textCursor().hasSelection()) {
        m_textBox->copy();
        return;
    }
    QGuiApplication::clipboard()->setText(text());
    tell(QStringLiteral("The reading is copied"));
}

// Although const, this resizes the window's real widgets. They are back in place before it
// returns, with no return to the event loop in between.
QImage ReadingKeeper::picture() const
{
    const Accessibility::NoticeHidden noticeHidden(m_window);
    QWidget* top = m_window->centralWidget();
    const bool unfolding = m_textBox && top && top->isAncestorOf(m_textBox);
    // Remembered because unfolding scrolls to the top and takes the scroll range away.
    const int scrolled = unfolding ? m_textBox->verticalScrollBar()->value() : 0;
    QImage picture;
    {
        Unfolded unfolded;
        int extra = 0;
        if (unfolding) {
            QScrollBar* lines = m_textBox->verticalScrollBar();
            lines->setValue(0);
            const int step = m_textBox->fontMetrics().lineSpacing();
            // The box grows a line at a time until its scroll bar has no range left, meaning that
            // all of the text fits. The guard ends the loop after 200 steps even if the range
            // never reaches zero.
            for (int guard = 0; lines->maximum() > 0 && guard < 200; ++guard) {
                unfolded.grow(m_textBox, top, step);
                extra += step;
            }
        }
        // With three hidden lines of 16 pixels, extra is 48: a window of 600 by 400 is drawn as
        // 600 by 448 and gives an image of 1200 by 896 pixels. The ratio of 2 lets the painter go
        // on using window coordinates.
        const QSize size(m_window->width(), m_window->height() + extra);
        picture = QImage(size * 2, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(2);
        picture.fill(m_window->palette().color(QPalette::Window));
        QPainter painter(&picture);
        // The parts are rendered one by one because the window itself keeps its height, and
        // rendering it whole would cut off what has grown past its edge. Dialogs and other windows
        // among the children are left out.
        for (QObject* object : m_window->children()) {
            auto* part = qobject_cast<QWidget*>(object);
            if (part && !part->isWindow() && part->isVisible())
                part->render(&painter, part->pos(), QRegion(part->rect()));
        }
    }
    if (unfolding)
        m_textBox->verticalScrollBar()->setValue(scrolled);
    // Back to one, so that whoever receives the image sees its size in real pixels.
    picture.setDevicePixelRatio(1);
    return picture;
}

void ReadingKeeper::save()
{
    // A second Save brings the open dialog forward instead of making another. The pointer clears
    // itself once a closed dialog is deleted.
    if (m_saveDialog && m_saveDialog->isVisible()) {
        m_saveDialog->activateWindow();
        return;
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    openSaveDialog(folder, suggestedFileName() + QStringLiteral(".pdf"), false);
}

void ReadingKeeper::openSaveDialog(const QString& folder, const QString& name, bool asPicture)
{
    auto* dialog = new QFileDialog(m_window, QStringLiteral("Save Reading As"), folder);
    m_saveDialog = dialog;
    dialog->setObjectName(QStringLiteral("saveReadingDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({kPdfFilter, kPngFilter});
    dialog->selectNameFilter(asPicture ? kPngFilter : kPdfFilter);
    // Sets the suffix for the filter selected at opening; the connection below changes it when the
    // user picks another.
    dialog->setDefaultSuffix(asPicture ? QStringLiteral("png") : QStringLiteral("pdf"));
    dialog->selectFile(name);
    // The type chosen gives a name without a suffix its own.
    connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        dialog->setDefaultSuffix(filter == kPngFilter ? QStringLiteral("png") : QStringLiteral("pdf"));
    });
    connect(dialog, &QFileDialog::fileSelected, this, [this, dialog](const QString& path) {
        // The filter is read now, while the dialog exists. It deletes itself on closing, so the
        // queued call takes only the path and the decision with it.
        const KeptAs chosen = dialog->selectedNameFilter() == kPngFilter ? KeptAs::Png : KeptAs::Pdf;
        const bool picture = KeptAsForName(path, chosen) == KeptAs::Png;
        // Written once the dialog is off the screen, so that the window
        // drawn is the window alone. A save that failed brings the dialog
        // back where it was, with the same name, once the user has read why.
        QMetaObject::invokeMethod(
            this,
            [this, path, picture] {
                if (saveTo(path, picture) || !m_failure)
                    return;
                const QFileInfo chosenFile(path);
                // Reopens with the folder, name and type of the failed attempt, so the user can
                // try again until a save succeeds or the dialog is cancelled.
                connect(m_failure, &QMessageBox::finished, this,
                        [this, folder = chosenFile.absolutePath(), name = chosenFile.fileName(), picture] {
                            openSaveDialog(folder, name, picture);
                        });
            },
            Qt::QueuedConnection);
    });
    dialog->open();
}

bool ReadingKeeper::saveTo(const QString& path, bool asPicture)
{
    // A refusal fills `error` and leaves `saved` false, so it reaches the same failure message as
    // a write that went wrong.
    QString error = refusalText(RefusalToWrite(path));
    bool saved = false;
    if (!error.isEmpty()) {
        // Nothing is written.
    } else if (asPicture) {
        // Drawn before the file is touched; the writer below only encodes the finished image.
        const QImage shot = picture();
        saved = UserFiles::WriteWholeFile(
            path,
            [&shot](QIODevice& out, QString* reason) {
                if (shot.save(&out, "PNG"))
                    return true;
                *reason = out.errorString();
                return false;
            },
            &error);
    } else {
        const ReadingSheet sheet = m_sheet();
        // Only the last suffix is dropped: "Reading 10.30.pdf" gives the title "Reading 10.30".
        const QString title = QFileInfo(path).completeBaseName();
        saved = UserFiles::WriteWholeFile(
            path,
            [&](QIODevice& out, QString* reason) {
                return WriteReadingPdf(out, ReadingPageLayout(LocalePaperSize()), sheet, m_grid, title, reason);
            },
            &error);
    }
    const QString name = QFileInfo(path).fileName();
    if (!saved) {
        // Both values go in with one arg() call, which does not search inserted text again. With
        // two chained calls, a file name containing "%2" would swallow the reason.
        showFailure(QStringLiteral("The reading could not be saved to %1.\n\n%2").arg(name, error));
        return false;
    }
    tell(QStringLiteral("The reading is saved to ") + name);
    return true;
}

void ReadingKeeper::print()
{
    if (m_printDialog && m_printDialog->isVisible()) {
        m_printDialog->activateWindow();
        return;
    }
    // The printer is made once and kept, so choices made in one dialog are there in the next. The
    // locale's paper is applied only at this first use and does not overwrite them.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageLayout(ReadingPageLayout(LocalePaperSize()));
    }
    // The dialog offers to print to a file named after the document, less
    // what follows its last dot: the suffix given keeps the minute.
    m_printer->setDocName(suggestedFileName() + QStringLiteral(".pdf"));
    auto* dialog = new ReadingPrintDialog(m_printer.get(), m_window);
    m_printDialog = dialog;
    dialog->setObjectName(QStringLiteral("printReadingDialog"));
    dialog->setWindowTitle(QStringLiteral("Print Reading"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // One page: there are no pages, selection or current page to choose.
    dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Queued, so that the dialog finishes accepting before any printing or message box begins.
    // With `this` as the context, the call is dropped if the keeper is gone by then.
    connect(dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), this, [this](QPrinter*) {
        QMetaObject::invokeMethod(
            this, [this] { printOn(m_printer.get()); }, Qt::QueuedConnection);
    });
    dialog->open();
}

bool ReadingKeeper::printOn(QPrinter* printer)
{
    const ReadingSheet sheet = m_sheet();
    const QString output = printer->outputFileName();
    // A file name means that the printer is not painted on at all: the PDF writer makes the page,
    // using the layout chosen in the dialog.
    if (!output.isEmpty()) {
        // A print to a file is written as a save is: whole or not at all.
        const QString name = QFileInfo(output).fileName();
        QString error = refusalText(RefusalToWrite(output));
        const bool written = error.isEmpty() && UserFiles::WriteWholeFile(
                                                    output,
                                                    [&](QIODevice& out, QString* reason) {
                                                        return WriteReadingPdf(out, printer->pageLayout(), sheet,
                                                                               m_grid, QFileInfo(output).completeBaseName(),
                                                                               reason);
                                                    },
                                                    &error);
        if (!written) {
            showFailure(QStringLiteral("The reading could not be printed to %1.\n\n%2").arg(name, error));
            return false;
        }
        tell(QStringLiteral("The reading is saved to ") + name);
        return true;
    }
    QPainter painter;
    bool printed = painter.begin(printer);
    if (printed) {
        // Only the size of the printable area is used. QPrinter already places the painter's
        // origin at that area's corner, so passing the rectangle's own offset too would apply the
        // margins twice.
        const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
        PaintReadingSheet(painter, *printer, QRectF(QPointF(0, 0), page.size()), sheet, m_grid);
        // end() is what hands the job over, so it has to come before the print server is asked,
        // and on the same thread.
        printed = painter.end();
    }
    // Only the print server knows whether it took the job.
    QString reason = PrintServer::LastRefusal();
    // From here on a reason alone decides failure. The painter may have ended well and the server
    // still have refused; a painter that failed without any word from the server gets this general
    // text.
    if (!printed && reason.isEmpty())
        reason = QStringLiteral("The printer could not be reached.");
    if (!reason.isEmpty()) {
        showFailure(QStringLiteral("The reading could not be printed to %1.\n\n%2").arg(printer->printerName(), reason));
        return false;
    }
    tell(QStringLiteral("The reading is sent to the printer"));
    return true;
}

// Returns while the box is still open, so callers report their failure at once. The box is
// remembered in m_failure for the save route, which waits for it to be closed before offering the
// dialog again.
void ReadingKeeper::showFailure(const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), text, QMessageBox::Ok,
                                m_window);
    box->setObjectName(QStringLiteral("msgBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_failure = box;
    box->open();
}

void ReadingKeeper::tell(const QString& text)
{
    Accessibility::Announce(m_window, text, Accessibility::Shown::OnScreen);
}
