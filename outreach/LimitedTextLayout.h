#pragma once

#include <QPlainTextDocumentLayout>
#include <QString>

// Where `text` is to be cut so that it keeps at most `limit` UTF-16 units:
// the last boundary between characters as the user sees them (grapheme
// clusters) at or before `limit`, so that no half of a surrogate pair and no
// accent without its letter is left.
qsizetype WholeCharactersCut(const QString& text, qsizetype limit);

// The layout of a plain text box that holds at most `limit` characters. What
// goes past the limit (between whole characters) is cut off the end of the
// text just put in before any
// of it is laid out, so that a paste or a text set of any size costs no more
// than a full box; the cut joins the edit that caused it, so one undo takes
// back both. Set on the box's document before the box is given it.
class LimitedTextLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    LimitedTextLayout(QTextDocument* document, int limit);

    void documentChanged(int from, int charsRemoved, int charsAdded) override;

signals:
    // Text was cut off (emitted once the cut is done).
    void cut();

private:
    int m_limit;
};
