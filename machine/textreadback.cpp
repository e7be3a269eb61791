/*
 * Finds the first Ctrl-Z or NUL in a text, and words where a character stands the way an editor
 * counts it, with lines and characters from 1.
 */
#include "machine/textreadback.h"

CharacterNotReadBack firstCharacterNotReadBack(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QChar(0x1A)) return {i, QStringLiteral("a Ctrl-Z (end-of-file mark)")};
        if (text[i] == QChar(0)) return {i, QStringLiteral("a NUL character")};
    }
    return {};
}

QString placeInText(const QString& text, qsizetype index) {
    // lastIndexOf from -1 would search from the end, not before the start.
    const qsizetype lineStart = index > 0 ? text.lastIndexOf(QLatin1Char('\n'), index - 1) + 1 : 0;
    const QString character = QStringLiteral("character %1").arg(index - lineStart + 1);
    if (!text.contains(QLatin1Char('\n'))) return character;
    return QStringLiteral("line %1, %2").arg(text.left(lineStart).count(QLatin1Char('\n')) + 1).arg(character);
}
