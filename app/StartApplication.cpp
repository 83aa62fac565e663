#include "StartApplication.h"

#include "CoBrand.h"
#include "MsgBox.h"
#include "RandomSource.h"
#include "Shutdown.h"
#include "SingleInstance.h"
#include "UpdateReminder.h"
#include "frmMain.h"
#include "modHelpShutdown.h"

#ifndef KESTRUNE_UPDATE_REMINDER
#define KESTRUNE_UPDATE_REMINDER 1
#endif

bool StartApplication()
{
    static SingleInstance instance;
    if (!instance.acquire()) {
        MsgBox(nullptr, QMessageBox::Information, QStringLiteral("Application is already running"));
        modHelp::UnloadAllAndEnd();
        return false;
    }
    ProgramRandom().seedFromClock();
    if (KESTRUNE_UPDATE_REMINDER)
        modHelp::CheckUpdateReminder();
    Forms::Show(FrmMain::instance());
    CoBrand_Randomize();
    return !Shutdown::HasEnded();
}
