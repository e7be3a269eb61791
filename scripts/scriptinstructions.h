#pragma once
#include <QString>

// The fields an instruction reads, its word included; 0 for a word that is
// no instruction. The line check and the script file reader both go by it.
int scriptInstructionFields(const QString& word);
