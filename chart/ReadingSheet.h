#pragma once

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <array>

class BeanGrid;
class QIODevice;
class QPainter;
class QPaintDevice;

// One reading as it is kept on paper, in a PDF or printed: its texts, in the
// order the page shows them.
struct ReadingSheet {
    struct Row {
        QString title;       // "Past"
        QString code;        // "2-3-1"
        QStringList squares; // "3. Eye: 3 beans. Air in Eye. ..." for each of its squares, in reading order
    };
    QString caption;      // the interpretation's heading
    QString castAt;       // when the beans were cast, as the page says it
    QString chartTitle;   // the grid's heading
    QStringList chartNotes;
    std::array<Row, 3> rows;
    QString combinationsTitle;
    QString combinations;
    QString footer;       // the program and its version
    QString fileName;     // the name it is offered to be kept under, without a suffix
};

// The squares of row 0 (past), 1 (present) or 2 (future) in the order every
// text lists them, which is the order its code is read in and the screen's
// from left to right: 3, 2, 1 / 6, 5, 4 / 9, 8, 7.
constexpr std::array<int, 3> RowSquares(int row) { return {row * 3 + 3, row * 3 + 2, row * 3 + 1}; }

// The sheet as plain text, as it is copied: the heading, each row with its
// code and squares, then the special combinations.
QString ReadingText(const ReadingSheet& sheet);

// The paper the user's locale prints on (LC_PAPER; on Windows the regional
// settings' paper): Letter where that is
// the custom, A4 elsewhere and when the locale does not say.
QPageSize LocalePaperSize();
// The standard paper nearest to `widthMm` by `heightMm`; A4 for sizes that
// are none.
QPageSize PaperOfSize(int widthMm, int heightMm);

// The name a reading cast at `castAt` is saved under, without a suffix:
// "Kumalak reading 2026-12-19 14.05".
QString ReadingFileName(const QDateTime& castAt);
// "Cast on Saturday, 19 December 2026 at 14:05", in the user's locale.
QString CastAtText(const QDateTime& castAt);

enum class KeptAs { Pdf, Png };
// The type a file is written as: the one its name says (.pdf, .png, in any
// case), else the one chosen in the dialog.
KeptAs KeptAsForName(const QString& path, KeptAs chosen);

// The page's layout: `paper`, upright, with margins of 18 mm.
QPageLayout ReadingPageLayout(const QPageSize& paper);

// Draws the sheet on one page of `device`, inside `area` (in the device's
// pixels): the heading, the grid as vectors with its captions as text, and
// the reading as text. The text is made smaller until it fits the page.
void PaintReadingSheet(QPainter& painter, QPaintDevice& device, const QRectF& area, const ReadingSheet& sheet,
                       const BeanGrid* grid);
// The sheet as a one-page PDF laid out as `layout`, written to `out`. False,
// with the reason in `error`, when it could not be drawn.
bool WriteReadingPdf(QIODevice& out, const QPageLayout& layout, const ReadingSheet& sheet, const BeanGrid* grid,
                     const QString& title, QString* error);

// Whether `path` may be written as a kept reading: only a regular file is
// replaced (a pipe or a device would hold the program until something read
// it, and would then be replaced by a file), and a link to a file that is
// not there would make a file outside the folder chosen.
enum class WriteRefusal { None, NotARegularFile, LinkToNothing };
WriteRefusal RefusalToWrite(const QString& path);
