#pragma once
#include "platform/runtimeerror.h"
#include <QString>
#include <functional>
#include <new>

// The error report of a handler with error handling: "Error encountered,
// Error Number " & number & ", " & description & CR & routine tag.
void ErrorReport(const RuntimeError& error, const QString& routineTag);
QString errorReportText(const RuntimeError& error, const QString& routineTag);

// Runs a routine; a run-time error out of it, running out of memory
// included, goes to onError instead, whose result stands for the routine's.
template <class Routine, class OnError>
auto onRunTimeError(Routine&& routine, OnError&& onError) -> decltype(routine()) {
    try {
        return routine();
    } catch (const RuntimeError& e) {
        return onError(e);
    } catch (const std::bad_alloc&) {
        return onError(RuntimeError(Err::OutOfMemory));
    }
}

// Runs a routine under its own error handler: a run-time error ends it and
// is shown as the error report with the routine's tag.
void withErrorReport(const QString& routineTag, const std::function<void()>& routine);

// The run time's own message for an error that no handler caught:
// "Run-time error 'N':" CR LF CR LF description.
void showUnhandledError(const RuntimeError& error);
QString unhandledErrorText(const RuntimeError& error);
