#include "app/StartApplication.h"

#include "app/forms/MsgBox.h"
#include "engine/RandomSource.h"
#include "app/forms/Shutdown.h"
#include "app/SingleInstance.h"
#include "app/StartupLog.h"
#include "outreach/UpdateReminder.h"
#include "app/frmMain.h"
#include "app/forms/modHelpShutdown.h"

bool StartApplication()
{
    static SingleInstance instance;
    if (!instance.acquire()) {
        MsgBox(nullptr, QMessageBox::Information, QStringLiteral("Application is already running"));
        modHelp::UnloadAllAndEnd();
        return false;
    }
    qCDebug(lcStartup) << "single-instance check done";
    ProgramRandom().seedFromClock();
    if (KESTRUNE_UPDATE_REMINDER)
        modHelp::CheckUpdateReminder();
    qCDebug(lcStartup) << "update reminder done";
    // A termination signal during the question ends the program there.
    if (Shutdown::HasEnded())
        return false;
    FrmMain& main = FrmMain::instance();
    qCDebug(lcStartup) << "main window made";
    Forms::Show(main);
    qCDebug(lcStartup) << "main window shown";
    main.CoBrand_Randomize();
    return !Shutdown::HasEnded();
}
