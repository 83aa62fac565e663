#include "app/AppSetup.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif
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
#include "toolkit/UserFiles.h"

namespace {

#ifndef Q_OS_WIN
// Qt's file dialog keeps its state (the last folder, the view) in Qt's own
// settings file in the user's configuration folder, written whole anew when
// the dialog goes. Run as root with a user's HOME, that file stays the user's.
class DialogStateKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && ::geteuid() == 0 && qobject_cast<QFileDialog*>(watched) &&
            !watched->property(kKept).toBool()) {
            watched->setProperty(kKept, true);
            const UserFiles::KeptOwner kept(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                            QStringLiteral("/QtProject.conf"));
            // Emitted once the dialog's own destructor has written the file.
            connect(watched, &QObject::destroyed, this, [kept] { kept.giveBack(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr const char* kKept = "kestruneStateKept";
};
#endif

} // namespace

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
#ifndef Q_OS_WIN
    qApp->installEventFilter(new DialogStateKeeper(qApp));
#endif
}
