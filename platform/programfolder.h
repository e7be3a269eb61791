#pragma once
#include <QString>

// The folder every data file of wirebench lives in: the executable's folder,
// or the folder a test set.
QString programFolder();
void setProgramFolder(const QString& folder);   // empty restores the default
// programFolder() joined with a file name using '/'.
QString programFile(const QString& name);
