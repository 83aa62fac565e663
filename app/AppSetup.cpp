#include "app/AppSetup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "config/BuildInfo.h"
#include "toolkit/Accessibility.h"
#include "toolkit/ShownWindows.h"
#include "app/EmbeddedIcons.h"
#include "links/BrowserLauncher.h"
#include "links/LinkLabel.h"
#include "app/ShellStyle.h"

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("kestrune"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationVersion(QLatin1String(BuildInfo::Version));
    QGuiApplication::setDesktopFileName(QLatin1String(BuildInfo::AppId));
    // Hiding every window never ends the program; only the exit screen does.
    QApplication::setQuitOnLastWindowClosed(false);

    // Title bars and task bars use the small sizes, compiled in as pixels so
    // that starting up decodes no image.
    QIcon icon;
    for (const EmbeddedIcon& embedded : kEmbeddedIcons) {
        const QImage image(reinterpret_cast<const uchar*>(embedded.pixels), embedded.size, embedded.size,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    QApplication::setWindowIcon(icon);

#ifdef Q_OS_WIN
    // The designs' own fonts are Windows's; where one is missing (Wine has
    // no Verdana), the nearest that Windows and Wine have.
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("Tahoma"), QStringLiteral("Segoe UI")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma")});
#else
    // The designs name Windows fonts; DejaVu Sans has Verdana's proportions.
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
#endif
    QFont base(QStringLiteral("Verdana"));
    base.setPointSizeF(8.25);
    QApplication::setFont(base);

    QApplication::setStyle(new ShellStyle);
    InstallLinkLabelAccessibility();
    Accessibility::Install();
    ShownWindows::Install();
    BrowserLauncher::Install();
}
