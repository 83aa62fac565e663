/*
 * Defines the start-up logging category with warnings as its default threshold.
 */
#include "app/StartupLog.h"

Q_LOGGING_CATEGORY(lcStartup, "kestrune.startup", QtWarningMsg)
