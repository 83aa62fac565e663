#include "outreach/UpdateReminder.h"

#include "app/forms/MsgBox.h"
#include "app/forms/Shutdown.h"
#include "outreach/Settings.h"
#include "links/modHelpLinks.h"

namespace {
const QString kDuration = QStringLiteral("Duration");
constexpr qint64 kQuietDays = 14;
} // namespace

namespace UpdateReminder {

QString QuestionText()
{
    return QStringLiteral("There maybe an update to this software available\rDo you want to check "
                          "for an update?");
}

QString DateToText(const QDate& date) { return date.toString(Qt::ISODate); }

QDate DateFromText(const QString& text)
{
    // Exactly yyyy-MM-dd: a bare ISO parse would also take a date with a time.
    if (text.size() != 10)
        return {};
    return QDate::fromString(text, Qt::ISODate);
}

void Check(const QDate& today, const std::function<std::optional<bool>()>& askYes)
{
    if (!today.isValid())
        return;
    const std::optional<QString> stored = SettingsStore::Read(kDuration);
    if (!stored)
        return;
    if (stored->isEmpty()) {
        modHelp::WriteSetting(kDuration, DateToText(today));
        return;
    }
    const QDate last = DateFromText(*stored);
    if (!last.isValid())
        return;
    const qint64 days = today.daysTo(last);
    if (days >= -kQuietDays && days <= kQuietDays)
        return;
    // A question that got no answer (the program is ending) settles nothing.
    const std::optional<bool> yes = askYes();
    if (!yes)
        return;
    if (!modHelp::WriteSetting(kDuration, DateToText(today)))
        return;
    if (*yes)
        modHelp::OpenDownloadPage();
}

} // namespace UpdateReminder

namespace modHelp {

void CheckUpdateReminder()
{
    UpdateReminder::Check(QDate::currentDate(), []() -> std::optional<bool> {
        const auto answer = MsgBox(nullptr, QMessageBox::Information, UpdateReminder::QuestionText(),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // A termination signal closes the question without an answer.
        if (Shutdown::HasEnded())
            return std::nullopt;
        return answer == QMessageBox::Yes;
    });
}

} // namespace modHelp
