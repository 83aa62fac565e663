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

// Checks the names and the message; shows the first failing check's message
// (over `messageParent`) or builds ReferralAddress and opens it.
void SubmitReferral(QWidget* messageParent = nullptr);
void OpenReferralPage();
// The page address for the current values. Every value is percent-encoded
// (UTF-8), so no typed character can add, change or cut off a query item.
QString BuildReferralAddress();
// Removes leading and trailing spaces (U+0020) only.
QString TrimSpaces(const QString& text);
} // namespace modTellAFriend
