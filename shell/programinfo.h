#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

// What the start-up and about windows say about the program.
namespace ProgramInfo {
constexpr int Major = 3;
constexpr int Minor = 0;
constexpr int Revision = 34;
}

// "Cordane 3.0": the main window's caption and every untitled message's title.
QString programTitle();
// "Version 3.0.34".
QString versionText();
// "3.00.0034".
QString fileVersionText();
// The maker's address and support contact.
QString descriptionText();
// The maker takes no responsibility for improper use or damage.
QString disclaimerText();
// The program picture: a hot wire between its two towers.
QPixmap programPicture();
// The picture as the icon of the program and of each of its windows.
QIcon programIcon();
