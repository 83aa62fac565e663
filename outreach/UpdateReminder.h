#pragma once

#include <QDate>
#include <functional>

namespace modHelp {
// Once per run, before the main window: when the last settled date ("Duration")
// lies 15 or more days from today, in either direction, asks whether to look
// for an update, stores today and, after Yes, opens the download page. The
// first start only stores today. Every failure ends it silently.
void CheckUpdateReminder();
} // namespace modHelp

namespace UpdateReminder {
// The question, exactly as it is asked.
QString QuestionText();
// The reminder with today's date and the question given by the caller; the
// question returns true for Yes.
void Check(const QDate& today, const std::function<bool()>& askYes);
// Dates are stored in a form that reads back the same whatever the locale.
QString DateToText(const QDate& date);
QDate DateFromText(const QString& text);
} // namespace UpdateReminder
