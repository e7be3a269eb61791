#pragma once
#include <functional>

class QWidget;

// What a loop changes on the screen at every step or line (a status panel's
// text, a drawing's new line) reaches it at a read-out's pace: a widget
// asks for its paint, and every widget asked for is painted together in
// one event pass, at most once every PacedLabel::paintIntervalMs while the loop runs, and at once when
// the program's event loop waits again (the loop ended or stopped, or a
// message opened in it). The paint is never run inside the request: the
// caller may be inside a step's wait.
namespace DisplayPace {
// Runs `paint` at the next paint of the pace, before the widget's window
// is painted; `paint` asks for the repaint (update()) of what changed.
// Asked again before then, the first `paint` stands: it is to paint the
// widget's state at that time, not at the time of the request.
void request(QWidget* widget, std::function<void()> paint);
}
