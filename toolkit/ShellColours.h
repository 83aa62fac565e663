#pragma once

#include <QColor>

// The colours of the main window and the chart window.
namespace ShellColours {
inline constexpr QColor Night{22, 37, 27};
inline constexpr QColor Forest{28, 68, 53};
inline constexpr QColor Cream{247, 243, 232};
inline constexpr QColor Ink{40, 40, 40};
inline constexpr QColor Pine{22, 60, 40};
inline constexpr QColor Straw{255, 240, 200};
} // namespace ShellColours
