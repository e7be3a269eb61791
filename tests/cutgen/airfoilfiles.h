#pragma once
#include "cutgen/datprofile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <vector>

// The real airfoil files kept beside these tests (see airfoils/README.md).
inline QString airfoilsFolder() {
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("airfoils"));
}

// The points of a file as a plain reading sees them, independent of the
// program's reader: every line that holds exactly two numbers and nothing
// else, in file order.
inline std::vector<ProfilePoint> pairLinesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<ProfilePoint> points;
    for (QByteArray line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.replace(',', ' ').simplified().split(' ');
        bool okX = false, okY = false;
        if (fields.size() != 2) continue;
        const ProfilePoint p{fields[0].toDouble(&okX), fields[1].toDouble(&okY)};
        if (okX && okY) points.push_back(p);
    }
    return points;
}
