// Refusing a geometry operation: told to the user through the installed answerer (in the editor
// the warning tone and a message box), remembered for callers.
#pragma once

// Tells the refusal with one line (line2 null) or two.
void Refuse(const char* line1, const char* line2);
// A confirmation question that the expert setting answers yes without asking.
bool ConfirmUnlessExpert(const char* line1, const char* line2);
// Formats one line of a message.
void FormatLine(char (&line)[128], const char* format, ...) __attribute__((format(printf, 2, 3)));
