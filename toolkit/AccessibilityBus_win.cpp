/*
 * Defines the hook with an empty body, so Accessibility::Install() calls it without a platform
 * check.
 */
#include "toolkit/AccessibilityBus.h"

namespace AccessibilityBus {

void ForgetClosedWindows(QCoreApplication*) {}

} // namespace AccessibilityBus
