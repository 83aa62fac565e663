/*
 * Builds the forum captions for a label and a button around the host name from SiteSettings, so a
 * change of host there reaches both.
 */
#include "links/LinkCaptions.h"

#include <QAbstractButton>
#include <QLabel>

#include "config/SiteSettings.h"

namespace LinkCaptions {

void SetForumBoard(QLabel* label)
{
    // The host is read as Latin-1, one character per byte.
    label->setText(QStringLiteral("The Most Popular Online Mystic Discussion Board. Best Resource "
                                  "For Everything Mystic. Visit ") +
                   QLatin1String(SiteSettings::ForumHost) + QStringLiteral(" Now"));
}

void SetVisitForum(QAbstractButton* button)
{
    button->setText(QStringLiteral("Click Here To Visit ") + QLatin1String(SiteSettings::ForumHost) +
                    QStringLiteral(" Now"));
}

} // namespace LinkCaptions
