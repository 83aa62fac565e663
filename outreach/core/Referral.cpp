/*
 * Checks a filled-in referral and builds the page address that carries it as six query items.
 * problem() calls address() to measure the real encoded length, not an estimate. Neither trims the
 * fields, so TrimSpaces has to be applied to them beforehand.
 */
#include "outreach/core/Referral.h"

#include <QUrl>

#include "config/SiteSettings.h"

namespace {

// Percent-encoded output is plain ASCII, so Latin-1 loses nothing: "&" becomes "%26".
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

bool missing(const QString& value, const char* prompt)
{
    return value.isEmpty() || value == QLatin1String(prompt);
}

} // namespace

QString Referral::lineBoxLimitMessage()
{
    return QStringLiteral("Names And Email Addresses Cannot Be Longer Than %1 Characters").arg(kLineBoxLimit);
}

QString Referral::messageLimitMessage()
{
    return QStringLiteral("Your Message Cannot Be Longer Than %1 Characters").arg(kMessageLimit);
}

std::optional<QString> Referral::problem() const
{
    const char* problem = nullptr;
    // Two empty addresses are equal too, so an untyped pair gets this message first.
    if (senderEmail == friendEmail)
        problem = "Please Enter Distinct Email Addresses";
    else if (!senderEmail.contains(QLatin1Char('@')) || !friendEmail.contains(QLatin1Char('@')))
        problem = "Please Enter Proper Email Address";
    else if (!senderEmail.contains(QLatin1Char('.')) || !friendEmail.contains(QLatin1Char('.')))
        problem = "Please Enter Proper Email Address";
    else if (missing(senderName, "Your Name"))
        problem = "Please Enter Your Name";
    else if (missing(message, "Your Message"))
        problem = "Please Enter Your Message";
    else if (missing(friendName, "Friend's Name"))
        problem = "Please Enter Your Friend's Name";
    else if (address().size() > kLongestAddress)
        problem = "Your Referral Is Too Long To Be Sent";
    if (!problem)
        return std::nullopt;
    return QString::fromLatin1(problem);
}

QString Referral::address() const
{
    const QString site = QLatin1String(SiteSettings::ForumSite);
    // With full boxes the five typed values take at most (4 * 254 + 10000) * 9 = 99144 characters,
    // against a kLongestAddress of 131071.
    return site + QStringLiteral("/qorl-refer-a-friend.php") + QStringLiteral("?taf1=") + encoded(senderName) +
           QStringLiteral("&taf2=") + encoded(senderEmail) + QStringLiteral("&taf3=") + encoded(message) +
           QStringLiteral("&taf4=") + encoded(friendName) + QStringLiteral("&taf5=") + encoded(friendEmail) +
           QStringLiteral("&taf6=") + encoded(site + QStringLiteral("/kestrune/"));
}

QString TrimSpaces(const QString& text)
{
    // For "  a " first stops at 2 and last at 3; a text of spaces alone makes them meet and gives
    // an empty string.
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}
