#pragma once

#include <QString>

class QWidget;

// Recommending the program to a friend: the values of the last submit, the
// referral page address built from them, and its opening in the browser.
namespace modTellAFriend {
extern QString SenderName;
extern QString SenderEmail;
extern QString MessageText;
extern QString FriendName;
extern QString FriendEmail;
extern QString ReferralAddress;

// What each box of the form takes, in UTF-16 units: at the most every box
// full of characters that take nine characters each once encoded, the page
// address still fits in the one argument that the browser is handed.
constexpr int kLineBoxLimit = 254;
constexpr int kMessageLimit = 10000;
// The longest address that can be handed to the browser (Linux's limit for
// one argument, less its terminating zero).
constexpr qsizetype kLongestAddress = 128 * 1024 - 1;
QString LineBoxLimitMessage();
QString MessageLimitMessage();

// Checks the names and the message; shows the first failing check's message
// (over `messageParent`) or builds ReferralAddress and opens it; an address
// too long to be handed over is not opened and says so.
void SubmitReferral(QWidget* messageParent = nullptr);
void OpenReferralPage();
// The page address for the current values. Every value is percent-encoded
// (UTF-8), so no typed character can add, change or cut off a query item.
QString BuildReferralAddress();
// Removes leading and trailing spaces (U+0020) only.
QString TrimSpaces(const QString& text);
} // namespace modTellAFriend
