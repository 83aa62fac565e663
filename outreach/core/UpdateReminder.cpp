#include "outreach/core/UpdateReminder.h"

#include "outreach/core/SettingsStore.h"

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

bool Check(const QDate& today, const std::function<std::optional<bool>()>& askYes)
{
    if (!today.isValid())
        return false;
    const std::optional<QString> stored = SettingsStore::Read(kDuration);
    if (!stored)
        return false;
    if (stored->isEmpty()) {
        SettingsStore::Write(kDuration, DateToText(today));
        return false;
    }
    const QDate last = DateFromText(*stored);
    if (!last.isValid())
        return false;
    const qint64 days = today.daysTo(last);
    if (days >= -kQuietDays && days <= kQuietDays)
        return false;
    // A question that got no answer (the program is ending) settles nothing.
    const std::optional<bool> yes = askYes();
    if (!yes)
        return false;
    return SettingsStore::Write(kDuration, DateToText(today)) && *yes;
}

} // namespace UpdateReminder
