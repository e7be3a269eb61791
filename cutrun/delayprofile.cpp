/*
 * Loads a tower profile for the delay-point picker, or returns nothing. With no path chosen it
 * first shows the operator a message naming the tower. When reading throws a RuntimeError, that
 * error is reported under the caller's routine tag.
 */
#include "cutrun/delayprofile.h"
#include "machine/errorreport.h"
#include "platform/dialogs.h"
#include "platform/runtimeerror.h"

QString noProfileChosenText(const QString& towerName) {
    return QStringLiteral("No DAT file is chosen for the %1 cutting tower. Choose it with Browse "
                          "in the cut file generator, then add delay points.")
        .arg(towerName);
}

std::optional<DatProfile> loadDelayProfile(const QString& path, const QString& towerName,
                                           const QString& routineTag) {
    // A path of only spaces counts as no file chosen.
    if (path.trimmed().isEmpty()) {
        dialogs().message(noProfileChosenText(towerName), QStringLiteral("DAT File not Found"));
        return std::nullopt;
    }
    try {
        return readDatProfile(path);
    } catch (const RuntimeError& e) {
        ErrorReport(e, routineTag);
        return std::nullopt;
    }
}
