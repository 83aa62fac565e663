#pragma once

class QCoreApplication;

// What the platform's accessibility service needs told that Qt does not tell
// it: on Linux, the accessibility bus (AT-SPI) is told of the objects of a
// window that goes; on Windows, UI Automation asks Qt's providers, which go
// with their windows, and there is nothing to add.
namespace AccessibilityBus {
void ForgetClosedWindows(QCoreApplication* app);
} // namespace AccessibilityBus
