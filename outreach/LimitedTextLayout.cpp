#include "outreach/LimitedTextLayout.h"

#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

qsizetype WholeCharactersCut(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.size();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(limit);
    if (!finder.isAtBoundary())
        finder.toPreviousBoundary();
    return std::max<qsizetype>(0, finder.position());
}

LimitedTextLayout::LimitedTextLayout(QTextDocument* document, int limit)
    : QPlainTextDocumentLayout(document), m_limit(limit)
{
}

void LimitedTextLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument* text = document();
    // The document always ends in one paragraph separator of its own.
    const int length = text->characterCount() - 1;
    const int excess = length - m_limit;
    if (excess > 0 && charsAdded > 0) {
        const int end = std::min(from + charsAdded, length);
        // What stays of the text put in ends on a whole character.
        const int start = std::max(from, int(WholeCharactersCut(text->toPlainText(), std::max(from, end - excess))));
        QTextCursor cursor(text);
        cursor.joinPreviousEditBlock();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
        // The cut's own change has laid out what is left.
        if (text->characterCount() - 1 <= m_limit) {
            emit cut();
            return;
        }
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}
