#pragma once

#include <QProxyStyle>

// The platform's widget style, except that:
// - the menu bar's overflow arrow is drawn rather than loaded from an image:
//   every window with a menu bar asks for it when it is made, and loading it
//   would pull in the image format plugins before the first window is on
//   screen (the arrow is never seen here, but stays available);
// - the message boxes' icons are drawn at the size and scale asked for, and
//   their buttons carry no icons;
// - a push button with the keyboard focus is ringed in its text colour.
class ShellStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
