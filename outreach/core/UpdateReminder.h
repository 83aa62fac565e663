#pragma once

#include <QDate>
#include <functional>
#include <optional>

// The reminder to look for an update, once per run before the main window:
// when the last settled date ("Duration") lies 15 or more days from today, in
// either direction, the user is asked whether to look for an update, and today
// is stored. The first start only stores today. Every failure ends it silently.
namespace UpdateReminder {
// The question, exactly as it is asked.
QString QuestionText();
// The reminder with today's date and the question given by the caller; the
// question returns true for Yes, false for No and nothing when it was closed
// without an answer (the program is ending), which stores nothing. True when
// the download page is to be opened: the answer was Yes and today is stored.
bool Check(const QDate& today, const std::function<std::optional<bool>()>& askYes);
// Dates are stored in a form that reads back the same whatever the locale.
QString DateToText(const QDate& date);
QDate DateFromText(const QString& text);
} // namespace UpdateReminder
