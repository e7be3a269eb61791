/*
 * Compares only the two point counts and tells the operator itself on a mismatch, so a caller just
 * abandons its work on false.
 */
#include "cutgen/samepointcount.h"
#include "platform/dialogs.h"

bool samePointCount(const DatProfile& left, const DatProfile& right) {
    if (left.count() == right.count()) return true;
    dialogs().message(QStringLiteral("DAT files selected do not have the same number of "
                                     "lines. Edit DAT files and try again"),
                      QStringLiteral("DAT File Error"));
    return false;
}
