/*
 * Runs start-up as one straight sequence that stops with false as soon as a check finds this copy
 * turned away or ending.
 */
#include "app/StartApplication.h"

#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/StartupLog.h"
#include "engine/RandomSource.h"
#include "outreach/UpdateQuestion.h"
#include "toolkit/MsgBox.h"

bool StartApplication(Program& program)
{
    // Comes first, so a copy turned away never reaches the reminder or the main window.
    if (!program.takeInstanceLocks()) {
        MsgBox(nullptr, QMessageBox::Information, QStringLiteral("Application is already running"));
        program.end();
        return false;
    }
    qCDebug(lcStartup) << "single-instance check done";
    ProgramRandom().seedFromClock();
    if (KESTRUNE_UPDATE_REMINDER)
        RemindOfUpdate();
    qCDebug(lcStartup) << "update reminder done";
    // A termination signal during the question ends the program there.
    if (program.ending())
        return false;
    MainWindow* main = program.start();
    qCDebug(lcStartup) << "main window shown";
    if (main)
        main->drawBannerOffer();
    // A null window skips the banner but does not by itself give false here.
    return !program.ending();
}
