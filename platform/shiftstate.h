#pragma once
#include <Qt>

// The shift argument of the key and mouse events of the original interface:
// 1 Shift, 2 Ctrl, 4 Alt, added together.
int shiftState(Qt::KeyboardModifiers modifiers);
