#pragma once

#include <QLoggingCategory>

// Start-up milestones, off unless QT_LOGGING_RULES="kestrune.startup=true".
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
