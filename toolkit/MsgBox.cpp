/*
 * Builds a modal message box on the stack, runs it and returns the standard button that answered
 * it.
 */
#include "toolkit/MsgBox.h"

QMessageBox::StandardButton MsgBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, QString::fromLatin1(kApplicationTitle), text, buttons, parent);
    box.setObjectName(QStringLiteral("msgBox"));
    // NoButton leaves the default to Qt.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (parent && parent->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const int answer = box.exec();
    // Without a clicked button, what exec() returned is passed on as the answer.
    return box.clickedButton() ? box.standardButton(box.clickedButton())
                               : QMessageBox::StandardButton(answer);
}
