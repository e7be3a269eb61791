#pragma once
#include <QString>
#include <cstdint>

// Steps per inch that can drive the machine: more than 0. No other value
// has a step size: 0 divides by zero, and a negative one would count every
// step the wrong way round and step at the top rate whatever speed is shown.
// Machine Setup never puts such a value in force, and the generator refuses
// to build a cut with it.
bool stepsPerInchDrives(int32_t stepsPerInch);

// Why Machine Setup's Done refuses `boxText`, the text of its "Steps per
// inch" box, when it is the only box out of range (machine/setupnumbers).
QString stepsPerInchRefusedText(const QString& boxText);
