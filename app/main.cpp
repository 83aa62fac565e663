#include <QApplication>
#include <QWidget>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/FontWarmUp.h"
#include "app/LaunchEnvironment.h"
#include "links/BrowserLauncher.h"
#include "app/Program.h"
#include "app/StartApplication.h"
#include "app/StartupLog.h"
#include "app/TerminationSignals.h"

int main(int argc, char* argv[])
{
    LaunchEnvironment::OpenClosedStandardStreams();
    CatchTerminationSignals();
    if (const auto code = CommandLine::Answer(argc, argv))
        return *code;
    LaunchEnvironment::SettleUserFolders();
    LaunchEnvironment::KeepAccessibilityBridgeOn();
    BrowserLauncher::SetEnvironment(LaunchEnvironment::Original());
    FontWarmUp::Start();
    // The menus belong in the windows, as designed, not in a desktop-wide menu bar.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    qCDebug(lcStartup) << "application object made";
    SetUpApplication();
    FontWarmUp::Wait();
    qCDebug(lcStartup) << "set up";
    Program program;
    program.endOnTerminationSignals();
    if (!StartApplication(program))
        return 0;
    const int code = QApplication::exec();
    // The windows closed at the end are destroyed before the application object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
