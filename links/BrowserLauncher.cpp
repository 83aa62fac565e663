#include "links/BrowserLauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>
#include <optional>

namespace {

// Unset: the program's own at the time of the launch.
std::optional<QProcessEnvironment>& childEnvironment()
{
    static std::optional<QProcessEnvironment> environment;
    return environment;
}

class Launcher : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~Launcher() override
    {
        // Keeps QDesktopServices from holding on to a handler that is being destroyed.
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    static constexpr const char* kSchemes[] = {"http", "https"};

public slots:
    void open(const QUrl& url)
    {
        QProcess launcher;
        launcher.setProgram(QStringLiteral("xdg-open"));
        launcher.setArguments({url.toString(QUrl::FullyEncoded)});
        if (childEnvironment())
            launcher.setProcessEnvironment(*childEnvironment());
        // Falls back to the root folder because a process cannot start in a folder that does not
        // exist.
        launcher.setWorkingDirectory(QDir::home().exists() ? QDir::homePath() : QDir::rootPath());
        launcher.setStandardOutputFile(QProcess::nullDevice());
        launcher.setStandardErrorFile(QProcess::nullDevice());
        // Whether the browser starts is not reported.
        launcher.startDetached();
    }
};

} // namespace

namespace BrowserLauncher {

void Install()
{
#ifdef Q_OS_WIN
    // Qt hands the address to the shell's open operation, which starts the
    // user's default browser: nothing to add.
#else
    auto* launcher = new Launcher(QCoreApplication::instance());
    for (const char* scheme : Launcher::kSchemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), launcher, "open");
#endif
}

void SetEnvironment(const QProcessEnvironment& environment) { childEnvironment() = environment; }

} // namespace BrowserLauncher

#include "BrowserLauncher.moc"
