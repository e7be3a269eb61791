#pragma once
#include <cstddef>
#include <string>

// NUL bytes in a text file that has no UTF-16 byte-order mark. UTF-16 text
// saved without its mark has one at every other byte (the high half of
// each Latin letter); anything else is a stray byte, and saying "UTF-16"
// for it would send the operator after the wrong fault. Shared by every
// reader of both programs (no Qt: the port-I/O library uses it too).
struct NulBytes {
    enum class Kind { None, Utf16LittleEndian, Utf16BigEndian, Stray };
    Kind kind = Kind::None;
    size_t line = 0;     // of the first NUL, 1-based
    size_t offset = 0;   // of the first NUL in the file, 1-based

    // How the file is, after "NAME ": "is saved as UTF-16 (little-endian)
    // without a byte-order mark", "holds a NUL byte (line 2, byte 14)";
    // empty for Kind::None.
    std::string text() const {
        switch (kind) {
        case Kind::None:
            return {};
        case Kind::Utf16LittleEndian:
            return "is saved as UTF-16 (little-endian) without a byte-order mark";
        case Kind::Utf16BigEndian:
            return "is saved as UTF-16 (big-endian) without a byte-order mark";
        case Kind::Stray:
            break;
        }
        return "holds a NUL byte (line " + std::to_string(line) + ", byte " + std::to_string(offset) + ")";
    }
};

inline NulBytes nulBytesIn(const char* bytes, size_t size) {
    NulBytes found;
    size_t evenNuls = 0, oddNuls = 0, first = size;
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] == '\0') {
            ++(i % 2 ? oddNuls : evenNuls);
            if (first == size) first = i;
        }
    if (first == size) return found;
    // Most pairs with their NUL on one side and hardly any on the other.
    const size_t pairs = size / 2;
    if (oddNuls * 2 >= pairs && evenNuls * 8 <= oddNuls) found.kind = NulBytes::Kind::Utf16LittleEndian;
    else if (evenNuls * 2 >= pairs && oddNuls * 8 <= evenNuls) found.kind = NulBytes::Kind::Utf16BigEndian;
    else found.kind = NulBytes::Kind::Stray;
    found.offset = first + 1;
    found.line = 1;
    for (size_t i = 0; i < first; ++i)
        if (bytes[i] == '\n') ++found.line;
    return found;
}
