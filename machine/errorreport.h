#pragma once
#include <QString>
class RuntimeError;

// The error report of a handler with error handling: "Error encountered,
// Error Number " & number & ", " & description & CR & routine tag.
void ErrorReport(const RuntimeError& error, const QString& routineTag);
QString errorReportText(const RuntimeError& error, const QString& routineTag);

// The run time's own message for an error that no handler caught:
// "Run-time error 'N':" CR LF CR LF description.
void showUnhandledError(const RuntimeError& error);
QString unhandledErrorText(const RuntimeError& error);
