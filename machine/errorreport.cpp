/*
 * Builds and shows the two run-time error messages: the report that a routine with its own handler
 * gives, which carries the routine's tag, and the run time's plain message for an error that no
 * handler caught. withErrorReport joins onRunTimeError to the first one.
 */
#include "machine/errorreport.h"
#include "platform/dialogs.h"
#include "platform/runtimeerror.h"

QString errorReportText(const RuntimeError& error, const QString& routineTag) {
    // Only a CR, with no LF, separates the description from the tag. For example, number 5 and tag
    // T read "Error encountered, Error Number 5, <description>", then CR, then T.
    return QStringLiteral("Error encountered, Error Number ") + QString::number(error.number()) +
           QStringLiteral(", ") + error.description() + QLatin1Char('\r') + routineTag;
}

void ErrorReport(const RuntimeError& error, const QString& routineTag) {
    dialogs().message(errorReportText(error, routineTag));
}

void withErrorReport(const QString& routineTag, const std::function<void()>& routine) {
    onRunTimeError(routine, [&](const RuntimeError& e) { ErrorReport(e, routineTag); });
}

QString unhandledErrorText(const RuntimeError& error) {
    return QStringLiteral("Run-time error '") + QString::number(error.number()) +
           QStringLiteral("':\r\n\r\n") + error.description();
}

void showUnhandledError(const RuntimeError& error) {
    dialogs().message(unhandledErrorText(error), QString(), Dialogs::Icon::Critical);
}
