// Refusing a geometry operation: the warning tone and a message box, remembered for callers.
#include <cstdarg>
#include <cstdio>

#include "base/settings.h"
#include "base/user.h"
#include "objects/geometry.h"
#include "objects/refusal.h"

// Refuse copies its text here before telling the user, so a caller can see afterwards which check
// failed; the next refusal overwrites it.
Refusal lastRefusal{};

void Refuse(const char* line1, const char* line2) {
    std::snprintf(lastRefusal.line1, sizeof lastRefusal.line1, "%s", line1);
    std::snprintf(lastRefusal.line2, sizeof lastRefusal.line2, "%s", line2 ? line2 : "");
    UserRefuse(line1, line2);
}

// Text beyond 127 characters is cut, and the line still ends in a null.
void FormatLine(char (&line)[128], const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
}

bool ConfirmUnlessExpert(const char* line1, const char* line2) {
    return settings.expert || UserConfirm(-1, -1, line1, line2);
}
