/*
 * Hands today's date and a message box to UpdateReminder::Check, which shows the box only when the
 * question is due, and opens the download page when Check returns true.
 */
#include "outreach/UpdateQuestion.h"

#include <QDate>

#include "links/Pages.h"
#include "outreach/core/UpdateReminder.h"
#include "toolkit/MsgBox.h"
#include "toolkit/Shutdown.h"

void RemindOfUpdate()
{
    const bool download = UpdateReminder::Check(QDate::currentDate(), []() -> std::optional<bool> {
        const auto answer = MsgBox(nullptr, QMessageBox::Information, UpdateReminder::QuestionText(),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // A termination signal closes the question without an answer.
        if (Shutdown::HasEnded())
            return std::nullopt;
        return answer == QMessageBox::Yes;
    });
    // A Yes whose date could not be stored gives false, so no page opens.
    if (download)
        OpenPage(Page::Download);
}
