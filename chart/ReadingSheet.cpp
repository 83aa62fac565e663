/*
 * Turns a ReadingSheet's texts into plain text or into one painted page, and answers the small
 * questions around keeping it: paper, file name, file type and whether a path may be written.
 * WriteReadingPdf opens a PDF on the given device and hands its painter to PaintReadingSheet,
 * which works for other paint devices too. The page is composed from the top down, each block
 * measured before the next is placed, with the footer fixed at the bottom and the reading fitted
 * between. The html helpers only build markup; fonts and widths come from layOut.
 */
#include "chart/ReadingSheet.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include "chart/BeanGrid.h"

namespace {

// A font every system of the program's has, drawn as the glyphs themselves.
#ifdef Q_OS_WIN
constexpr const char* kSheetFont = "Verdana";
#else
constexpr const char* kSheetFont = "DejaVu Sans";
#endif

// Escaping comes first: done after the replacement, it would turn the inserted <br> into visible
// text. "a<b", a newline and "c" become "a&lt;b<br>c".
QString escaped(const QString& text) { return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")); }

// A text block laid out for `device`, `width` device pixels wide, its fonts
// `points` large.
void layOut(QTextDocument& document, QPaintDevice& device, qreal width, qreal points)
{
    // Point sizes are resolved at this device's resolution; otherwise text measured for a screen
    // would come out tiny on a high-resolution page.
    document.documentLayout()->setPaintDevice(&device);
    QFont font{QLatin1String(kSheetFont)};
    font.setPointSizeF(points);
    // Letters stay letters: "fi" drawn as one ligature glyph would be read
    // back from the page as U+FB01, which no search for "fire" finds.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    // Qt's default margin would set the text in from the grid's left edge and add to each measured
    // height.
    document.setDocumentMargin(0);
    document.setTextWidth(width);
}

void drawAt(QPainter& painter, QTextDocument& document, const QPointF& at)
{
    painter.save();
    painter.translate(at);
    document.drawContents(&painter);
    painter.restore();
}

QString headingHtml(const ReadingSheet& sheet)
{
    // Both texts go into one arg() call, so a "%2" inside the caption stays as it is. Chained
    // calls would fill it in.
    return QStringLiteral("<p style=\"font-size:large; font-weight:bold\">%1</p><p>%2</p>")
        .arg(escaped(sheet.caption), escaped(sheet.castAt));
}

QString chartHtml(const ReadingSheet& sheet)
{
    QString html = QStringLiteral("<p style=\"font-weight:bold\">%1</p>").arg(escaped(sheet.chartTitle));
    for (const QString& note : sheet.chartNotes)
        html += QStringLiteral("<p>%1</p>").arg(escaped(note));
    return html;
}

QString readingHtml(const ReadingSheet& sheet)
{
    QString html;
    for (const ReadingSheet::Row& row : sheet.rows) {
        html += QStringLiteral("<p style=\"font-weight:bold; margin-top:8px\">%1: %2</p>")
                    .arg(escaped(row.title), escaped(row.code));
        for (const QString& square : row.squares)
            html += QStringLiteral("<p style=\"margin-top:3px\">%1</p>").arg(escaped(square));
    }
    html += QStringLiteral("<p style=\"font-weight:bold; margin-top:8px\">%1</p><p>%2</p>")
                .arg(escaped(sheet.combinationsTitle), escaped(sheet.combinations));
    return html;
}

} // namespace

QPageSize PaperOfSize(int widthMm, int heightMm)
{
    if (widthMm <= 0 || heightMm <= 0)
        return QPageSize(QPageSize::A4);
    const QPageSize found(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    // A size near no standard paper comes back as Custom, which is still valid, so both tests are
    // needed.
    if (!found.isValid() || found.id() == QPageSize::Custom)
        return QPageSize(QPageSize::A4);
    return QPageSize(found.id());
}

QString ReadingFileName(const QDateTime& castAt)
{
    // The time has a dot because Windows allows no colon in a file name. Readings cast within the
    // same minute get the same name.
    return QStringLiteral("Kumalak reading ") + castAt.toString(QStringLiteral("yyyy-MM-dd HH.mm"));
}

QString CastAtText(const QDateTime& castAt)
{
    const QLocale locale;
    return QStringLiteral("Cast on %1 at %2")
        .arg(locale.toString(castAt.date(), QLocale::LongFormat), locale.toString(castAt.time(), QLocale::ShortFormat));
}

KeptAs KeptAsForName(const QString& path, KeptAs chosen)
{
    // Only what follows the last dot counts. "Kumalak reading 2026-12-19 14.05" has the suffix
    // "05", which is neither type, so the dialog's choice stands.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return KeptAs::Pdf;
    if (suffix == QLatin1String("png"))
        return KeptAs::Png;
    return chosen;
}

QString ReadingText(const ReadingSheet& sheet)
{
    QStringList lines{sheet.caption, QString()};
    for (const ReadingSheet::Row& row : sheet.rows) {
        lines << row.title + QStringLiteral(": ") + row.code;
        lines << row.squares;
        lines << QString();
    }
    lines << sheet.combinationsTitle << sheet.combinations;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QPageLayout ReadingPageLayout(const QPageSize& paper)
{
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
}

WriteRefusal RefusalToWrite(const QString& path)
{
    const QFileInfo target(path);
    // exists() follows links, so a link whose target is gone is a link that does not exist. A path
    // with nothing at all there passes both tests and may be written.
    if (target.isSymLink() && !target.exists())
        return WriteRefusal::LinkToNothing;
    if (target.exists() && !target.isFile())
        return WriteRefusal::NotARegularFile;
    return WriteRefusal::None;
}

void PaintReadingSheet(QPainter& painter, QPaintDevice& device, const QRectF& area, const ReadingSheet& sheet,
                       const BeanGrid* grid)
{
    const qreal dpi = device.logicalDpiY();
    const qreal gap = dpi / 6; // a sixth of an inch

    QTextDocument heading;
    layOut(heading, device, area.width(), 12);
    heading.setHtml(headingHtml(sheet));
    drawAt(painter, heading, area.topLeft());
    qreal y = area.top() + heading.size().height() + gap;

    // The grid as the window draws it, its device-independent pixels taken
    // for a 96th of an inch and drawn a third larger.
    qreal gridHeight = 0;
    qreal gridWidth = 0;
    if (grid) {
        // At 1200 dpi the scale is 12.5 * 4 / 3, about 16.67, so a grid 300 wide takes 5000
        // pixels.
        const qreal scale = dpi / 96.0 * 4.0 / 3.0;
        gridWidth = grid->width() * scale;
        gridHeight = grid->height() * scale;
        painter.save();
        // Moved before scaling, so that the offset stays in device pixels.
        painter.translate(area.left(), y);
        painter.scale(scale, scale);
        grid->paint(painter);
        painter.restore();
    }
    QTextDocument notes;
    layOut(notes, device, area.width() - gridWidth - gap, 10);
    notes.setHtml(chartHtml(sheet));
    drawAt(painter, notes, QPointF(area.left() + gridWidth + gap, y));
    y += std::max(gridHeight, notes.size().height()) + gap;

    // The reading below, as large as fits what is left of the page.
    QTextDocument footer;
    layOut(footer, device, area.width(), 7);
    footer.setPlainText(sheet.footer);
    // The footer is measured before the reading, as its height decides how much room the reading
    // has.
    const qreal footerTop = area.bottom() - footer.size().height();
    const qreal room = footerTop - gap - y;
    QTextDocument reading;
    reading.setHtml(readingHtml(sheet));
    // Tries 10, 9.5 and so on down to 5 points. The markup names no point sizes, so a new default
    // font resizes all of it. The document keeps the last size tried, and is drawn with it.
    for (qreal points = 10; points >= 5; points -= 0.5) {
        layOut(reading, device, area.width(), points);
        if (reading.size().height() <= room)
            break;
    }
    drawAt(painter, reading, QPointF(area.left(), y));
    drawAt(painter, footer, QPointF(area.left(), footerTop));
}

bool WriteReadingPdf(QIODevice& out, const QPageLayout& layout, const ReadingSheet& sheet, const BeanGrid* grid,
                     const QString& title, QString* error)
{
    QPdfWriter writer(&out);
    writer.setPageLayout(layout);
    writer.setTitle(title);
    writer.setCreator(sheet.footer);
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    // The painter's origin already lies inside the margins, so only the size of this rectangle is
    // used. Its own corner would add the margins a second time.
    const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
    PaintReadingSheet(painter, writer, QRectF(QPointF(0, 0), page.size()), sheet, grid);
    // The PDF is completed only here, so a device that fails late shows up in this result.
    if (!painter.end()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}
