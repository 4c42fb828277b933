// The three ways any part of the game reports trouble. None of them stops
// the program: after the box is closed (or at once, in non-interactive mode)
// the caller goes on.
#pragma once

// When the condition fails: builds the report "Assertion failure:filename:
// %s,linenum:%d,build:%s -- %s", offers to mail it, and appends it to the
// error log.
void TalmericAssert(bool condition, const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Appends "message:file line" to the error log and shows it in an error box.
void TalmericError(const char* message, const char* file, int line);
// Writes "message:file line" to the debug log only.
void TalmericWarning(const char* message, const char* file, int line);
// Opens a mail carrying the last assertion report.
void TalmericAssertEmail();
