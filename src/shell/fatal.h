// The one abnormal way out of the program.
#pragma once

// Reports the message, tidies up (graphics, level, texture lists, WAD files) and exits with 5.
[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));
