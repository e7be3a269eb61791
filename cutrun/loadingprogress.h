#pragma once
#include <QProgressBar>

// The progress bar of a profile being drawn. The drawing loop advances it
// at every line; the bar follows at the display's pace (DisplayPace), since
// a bar repaints itself at once whenever it moves a pixel, which on a long
// profile would cost more than the lines.
class LoadingProgress : public QProgressBar {
    Q_OBJECT
public:
    explicit LoadingProgress(QWidget* parent = nullptr);
    // The value the bar is to show; value() follows at the pace's paint.
    void advanceTo(int value);
    int target() const { return target_; }

private:
    int target_ = 0;
};
