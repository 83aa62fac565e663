/*
 * Runs the start-up steps in a fixed order: the locks that keep a second copy out, the random
 * seed, the optional update reminder, then the main window and its banner. A copy that finds
 * another one running says so, ends with code 0 and goes no further. An ending asked for during
 * the reminder stops the start before the main window is made.
 */
#include "app/StartApplication.h"

#include <map>
#include <memory>

#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "app/StartupLog.h"
#include "engine/RandomSource.h"
#include "outreach/UpdateQuestion.h"
#include "toolkit/MsgBox.h"
#include "toolkit/Shutdown.h"

bool StartApplication(Program& program)
{
    // Every lock of the user's is taken and held to the end of the process.
    static std::map<QString, std::unique_ptr<SingleInstance>> locks;
    bool anotherCopy = false;
    for (const QString& path : SingleInstance::defaultLockPaths()) {
        auto& lock = locks[path];
        if (!lock)
            lock = std::make_unique<SingleInstance>(path);
        // Once one lock proves taken, the short circuit leaves the remaining ones untried.
        anotherCopy = anotherCopy || !lock->acquire();
    }
    if (anotherCopy) {
        MsgBox(nullptr, QMessageBox::Information, QStringLiteral("Application is already running"));
        Shutdown::End(0);
        return false;
    }
    qCDebug(lcStartup) << "single-instance check done";
    ProgramRandom().seedFromClock();
    if (KESTRUNE_UPDATE_REMINDER)
        RemindOfUpdate();
    qCDebug(lcStartup) << "update reminder done";
    // A termination signal during the question ends the program there.
    if (Shutdown::HasEnded())
        return false;
    MainWindow* main = program.start();
    qCDebug(lcStartup) << "main window shown";
    if (main)
        main->drawBannerOffer();
    return !Shutdown::HasEnded();
}
