/*
 * Wraps a progress bar so that drawing loops can set its target without repainting at every step.
 */
#include "cutrun/loadingprogress.h"
#include "platform/displaypace.h"

LoadingProgress::LoadingProgress(QWidget* parent) : QProgressBar(parent) {}

void LoadingProgress::advanceTo(int value) {
    target_ = value;
    // The lambda reads target_ when it runs, so it applies the latest target.
    DisplayPace::request(this, [this] { setValue(target_); });
}
