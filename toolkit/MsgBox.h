#pragma once

#include <QMessageBox>

// The program's standard modal message box, titled "Kestrune". Over a window
// that stays on top the box stays on top as well, so it can never end up
// hidden behind it.
QMessageBox::StandardButton MsgBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

inline constexpr const char* kApplicationTitle = "Kestrune";
