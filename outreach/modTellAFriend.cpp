/*
 * Turns what the user typed into one percent-encoded address and opens it in the browser. The
 * caller first fills the five shared values; SubmitReferral then stops at the first missing name
 * or message, or else builds ReferralAddress, checks its length and goes on to OpenReferralPage,
 * which takes no arguments and reads that string.
 */
#include "outreach/modTellAFriend.h"

#include <QUrl>

#include "app/forms/MsgBox.h"
#include "links/SiteSettings.h"
#include "links/modHelpLinks.h"

namespace modTellAFriend {

QString SenderName;
QString SenderEmail;
QString MessageText;
QString FriendName;
QString FriendEmail;
QString ReferralAddress;

QString LineBoxLimitMessage()
{
    return QStringLiteral("Names And Email Addresses Cannot Be Longer Than %1 Characters").arg(kLineBoxLimit);
}

QString MessageLimitMessage()
{
    return QStringLiteral("Your Message Cannot Be Longer Than %1 Characters").arg(kMessageLimit);
}

QString TrimSpaces(const QString& text)
{
    // The text kept runs from first up to, but not including, last: "  a b  " gives 2 and 5, so "a
    // b". With spaces only, first meets last and the result is empty.
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

namespace {

QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

bool missing(const QString& value, const char* prompt)
{
    // The match is exact: a value left at its prompt counts as missing, but "your name" does not.
    return value.isEmpty() || value == QLatin1String(prompt);
}

} // namespace

QString BuildReferralAddress()
{
    const QString site = QLatin1String(SiteSettings::ForumSite);
    return site + QStringLiteral("/qorl-refer-a-friend.php") + QStringLiteral("?taf1=") +
           encoded(SenderName) + QStringLiteral("&taf2=") + encoded(SenderEmail) +
           QStringLiteral("&taf3=") + encoded(MessageText) + QStringLiteral("&taf4=") +
           encoded(FriendName) + QStringLiteral("&taf5=") + encoded(FriendEmail) +
           QStringLiteral("&taf6=") + encoded(site + QStringLiteral("/kestrune/"));
}

void SubmitReferral(QWidget* messageParent)
{
    const char* problem = nullptr;
    if (missing(SenderName, "Your Name"))
        problem = "Please Enter Your Name";
    else if (missing(MessageText, "Your Message"))
        problem = "Please Enter Your Message";
    else if (missing(FriendName, "Friend's Name"))
        problem = "Please Enter Your Friend's Name";
    if (problem) {
        MsgBox(messageParent, QMessageBox::Critical, QString::fromLatin1(problem));
        return;
    }
    ReferralAddress = BuildReferralAddress();
    if (ReferralAddress.size() > kLongestAddress) {
        MsgBox(messageParent, QMessageBox::Critical, QStringLiteral("Your Referral Is Too Long To Be Sent"));
        return;
    }
    OpenReferralPage();
}

void OpenReferralPage()
{
    // The address is already encoded, and fromEncoded takes it as such; encoding it again would
    // turn %26 into %2526.
    modHelp::OpenUrl(QUrl::fromEncoded(ReferralAddress.toLatin1(), QUrl::StrictMode));
}

} // namespace modTellAFriend
