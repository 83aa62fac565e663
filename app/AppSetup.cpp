#include "AppSetup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include "LinkLabel.h"
#include "WebCommands.h"
#include "frmAbout.h"

#ifndef KESTRUNE_APP_ID
#define KESTRUNE_APP_ID "com.vessomar.Kestrune"
#endif

void SetUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("kestrune"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationVersion(QStringLiteral("1.15"));
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTRUNE_APP_ID));
    // Hiding every window never ends the program; only the exit screen does.
    QApplication::setQuitOnLastWindowClosed(false);

    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/kestrune-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    // The designs name Windows fonts; DejaVu Sans has Verdana's proportions.
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont base(QStringLiteral("Verdana"));
    base.setPointSizeF(8.25);
    QApplication::setFont(base);

    InstallLinkLabelAccessibility();
    SetAboutCommand(&FrmAbout::ShowModal);
}
