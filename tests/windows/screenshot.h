#pragma once
#include <QDir>
#include <QString>
#include <QWidget>

// tools/screenshots.sh runs the window tests with WIREBENCH_SCREENSHOTS set
// to a folder: each window they open is then rendered there as NAME.png.
inline void saveScreenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("WIREBENCH_SCREENSHOTS");
    if (folder.isEmpty() || !window) return;
    QDir().mkpath(folder);
    QString file = name;
    file.replace(QLatin1Char(' '), QLatin1Char('-'));
    window->grab().save(QDir(folder).filePath(file + QStringLiteral(".png")));
}
