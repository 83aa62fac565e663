#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "toolkit/Shutdown.h"
#include "toolkit/WaitClock.h"

// What the program keeps for the whole process, put back between test cases:
// the end (recorded instead of carried out), the clock that paces waits, and
// the windows (every top-level window is destroyed). The settings store's file
// and the random source are the tests' own to set where they use them.
class ProgramState {
public:
    void reset()
    {
        ends.clear();
        SetWaitClock(nullptr);
        Shutdown::ResetForTesting();
        Shutdown::SetEndHandler([this](int code) { ends << code; });
    }
    // Destroys every window still there and every one waiting to be destroyed.
    static void destroyWindows()
    {
        flushDeletes();
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            windows << window;
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        flushDeletes();
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QList<int> ends;
};
