#pragma once
#include <QString>
#include <cstdint>

// The texts of the register table and of its in-place editor.

// Eight characters "0"/"1", most significant bit first.
QString ByteToBinary(uint8_t value);
// What a value nobody could see shows in place of its digits: "??" in the
// decimal, hexadecimal, bit and pin-state cells, "????????" in the binary one.
QString UnknownValueText(int digits = 2);
// An address as three upper-case hexadecimal digits ("378").
QString AddressText(uint16_t address);
// The leading hexadecimal digits of the text; none gives 0. Only the low
// eight bits are kept ("1FF" gives 255).
uint8_t HexTextToByte(const QString& text);
// 2^j for every "1" standing j places from the right end; only the last
// eight characters count, anything but "1" counts as 0.
uint8_t BinaryTextToByte(const QString& text);
// A decimal whole number (leading blanks and a sign allowed, 32-bit range).
// False when the text is not one.
bool DecimalTextToInt(const QString& text, int* value);
// The message shown for a text that is not a whole number.
QString InvalidIntegerMessage(const QString& text);
// "0.5 seconds" -> 500: the text up to its first blank as seconds, rounded
// to whole milliseconds.
int RateTextToMs(const QString& text);
