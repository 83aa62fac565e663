#pragma once

#include <QDateTime>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QIODevice;
class QPainter;
class QPaintDevice;
class QWidget;

// One reading as it is kept on paper, in a PDF or printed: its texts, in the
// order the page shows them.
struct ReadingSheet {
    struct Row {
        QString title;       // "Past"
        QString code;        // "2-3-1"
        QStringList squares; // "1. Eye: 3 beans. Air in Eye. ..." for each of its squares
    };
    QString caption;      // the interpretation's heading
    QString castAt;       // when the beans were cast, as the page says it
    QString chartTitle;   // the grid's heading
    QStringList chartNotes;
    std::array<Row, 3> rows;
    QString combinationsTitle;
    QString combinations;
    QString footer;       // the program and its version
};

// The paper the user's locale prints on (LC_PAPER): Letter where that is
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

// Draws the sheet on one page of `device`, inside `area` (in the device's
// pixels): the heading, the grid as `grid` draws itself (as vectors where it
// draws vectors) and the reading as text. The text is made smaller until it
// fits the page.
void PaintReadingSheet(QPainter& painter, QPaintDevice& device, const QRectF& area, const ReadingSheet& sheet,
                       QWidget* grid);
// The sheet as a one-page PDF on `paper`, written to `out`. False, with the
// reason in `error`, when it could not be drawn.
bool WriteReadingPdf(QIODevice& out, const QPageSize& paper, const ReadingSheet& sheet, QWidget* grid,
                     const QString& title, QString* error);

// Writes `path` whole or not at all: `write` fills a scratch file beside it,
// which then takes the file's place (a file that was there is replaced only
// then). A file made in another user's folder while running as root goes to
// that user. False, with what failed in `error`, when anything did; nothing
// is left behind then.
bool WriteWholeFile(const QString& path, const std::function<bool(QIODevice&, QString*)>& write, QString* error);
