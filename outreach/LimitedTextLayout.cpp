#include "outreach/LimitedTextLayout.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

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
        QTextCursor cursor(text);
        cursor.joinPreviousEditBlock();
        cursor.setPosition(std::max(from, end - excess));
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
