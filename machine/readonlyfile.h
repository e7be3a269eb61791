#pragma once
#include <QString>

// A file the operator protected: no write bit at all, or none for this user.
// An administrator (root) may write any file and a folder that allows
// renaming would let one be replaced, yet such a file is never replaced by
// these programs, whoever runs them.
bool isReadOnlyFile(const QString& path);
