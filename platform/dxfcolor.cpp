/*
 * Turns stored colour numbers into QColor. OLE values with the top bit set pick a palette role by
 * system colour index. Other values are unpacked as red, green and blue from the low three bytes.
 * Drawing colour numbers 1 to 6 are fixed hues.
 */
#include "platform/dxfcolor.h"
#include <QPalette>

QColor oleColor(uint32_t ole, const QPalette& palette) {
    if (ole & 0x80000000u) {
        switch (ole & 0xFFu) {
        case 5: return palette.color(QPalette::Base);          // window background
        case 8: return palette.color(QPalette::Text);          // window text
        case 13: return palette.color(QPalette::Highlight);
        case 14: return palette.color(QPalette::HighlightedText);
        case 15: return palette.color(QPalette::Button);       // button face
        case 18: return palette.color(QPalette::ButtonText);
        // Any system index that the switch does not list falls back to the window colour.
        default: return palette.color(QPalette::Window);
        }
    }
    // For example, 0x000000FF gives red 255, green 0 and blue 0.
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}

QColor aciColor(int aci, const QColor& background) {
    switch (aci) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(255, 255, 0);
    case 3: return QColor(0, 255, 0);
    case 4: return QColor(0, 255, 255);
    case 5: return QColor(0, 0, 255);
    case 6: return QColor(255, 0, 255);
    // Number 7, and any number that is not listed, is white when the background's lightness is
    // under 128 and black otherwise.
    default: return background.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
    }
}
