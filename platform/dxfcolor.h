#pragma once
#include <QColor>
#include <cstdint>

class QPalette;

// OLE colours as the windows pass them: 0x00BBGGRR, or 0x800000nn for
// system colour nn (0x80000005 is the window background).
constexpr uint32_t OleRed = 0x000000FF;
constexpr uint32_t OleWindowBackground = 0x80000005;
QColor oleColor(uint32_t ole, const QPalette& palette);

// AutoCAD colour numbers 1-7; 7 and any other number draw in the
// foreground colour that stands out on `background`.
QColor aciColor(int aci, const QColor& background);
