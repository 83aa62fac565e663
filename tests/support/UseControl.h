#pragma once

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTest>

// Uses a command of `window` the way a user would: "close" closes the window
// from its title bar; otherwise the control with that object name is pressed
// (a button), triggered (a menu item) or clicked (a link label).
inline void UseControl(QWidget* window, const QString& name)
{
    if (name == QLatin1String("close")) {
        window->close();
    } else if (auto* button = window->findChild<QPushButton*>(name)) {
        button->click();
    } else if (auto* action = window->findChild<QAction*>(name)) {
        action->trigger();
    } else if (auto* label = window->findChild<QLabel*>(name)) {
        QTest::mouseClick(label, Qt::LeftButton);
    } else {
        qFatal("no control %s", qPrintable(name));
    }
}
