#pragma once

#include <QProxyStyle>

// The platform's widget style, except that the menu bar's overflow arrow is
// drawn rather than loaded from an image: every window with a menu bar asks
// for it when it is made, and loading it would pull in the image format
// plugins before the first window is on screen. The arrow is never seen here
// (the menu bars always fit their windows) but stays available.
class ShellStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
