#include "app/StartApplication.h"

#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "app/StartupLog.h"
#include "engine/RandomSource.h"
#include "outreach/UpdateQuestion.h"
#include "toolkit/Form.h"
#include "toolkit/MsgBox.h"
#include "toolkit/Shutdown.h"

bool StartApplication()
{
    static SingleInstance instance;
    if (!instance.acquire()) {
        MsgBox(nullptr, QMessageBox::Information, QStringLiteral("Application is already running"));
        Forms::UnloadAllAndEnd();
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
    MainWindow& main = MainWindow::instance();
    qCDebug(lcStartup) << "main window made";
    Forms::Show(main);
    qCDebug(lcStartup) << "main window shown";
    main.drawBannerOffer();
    return !Shutdown::HasEnded();
}
