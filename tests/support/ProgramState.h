#pragma once

#include <QCoreApplication>
#include <QList>

#include "toolkit/Form.h"
#include "toolkit/Shutdown.h"

// Puts the program back to "nothing loaded, not ended" between test cases and
// records the exit codes the program would end with instead of ending.
class ProgramState {
public:
    void reset()
    {
        ends.clear();
        Shutdown::ResetForTesting();
        Forms::RefuseNewLoads(false);
        Shutdown::SetEndHandler([this](int code) { ends << code; });
    }
    // Destroys every window still loaded and every one waiting to be destroyed.
    static void destroyWindows()
    {
        for (Form* form : Forms::Loaded())
            delete form->window();
        flushDeletes();
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QList<int> ends;
};
