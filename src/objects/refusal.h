// Refusing a geometry operation: the warning tone and a message box, remembered for callers.
#pragma once

// Sounds the warning tone and shows the message box with one line (line2 null) or two.
void Refuse(const char* line1, const char* line2);
// A confirmation question that the expert setting answers yes without asking.
bool ConfirmUnlessExpert(const char* line1, const char* line2);
// Formats one line of a message.
void FormatLine(char (&line)[128], const char* format, ...) __attribute__((format(printf, 2, 3)));
