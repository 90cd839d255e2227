// The clock: timed waits (skipped in the headless display) and the local time for the log.
#include "platform/clock.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/display.h"

void WaitMilliseconds(uint32_t milliseconds) {
    if (milliseconds == 0 || DisplayIsHeadless()) return;
    if (!DisplayIsOpen()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    // With the window open, keep showing what was drawn (the rubber band the editor draws just
    // before its 50 ms wait) and keep the window answering while the time passes.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (auto now = std::chrono::steady_clock::now(); now < end;
         now = std::chrono::steady_clock::now()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        DisplayPump(int(left > 0 ? left : 1));
    }
}

void LocalTimeStamp(char text[16]) {
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    auto two = [](int value) { return unsigned(value) % 100u; };
    snprintf(text, 16, "%04u%02u%02u-%02u%02u%02u", unsigned(local.tm_year + 1900) % 10000u,
             two(local.tm_mon + 1), two(local.tm_mday), two(local.tm_hour), two(local.tm_min),
             two(local.tm_sec));
}

void LocalTimeText(char text[25]) {
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    // Built by hand rather than with asctime so the text never depends on the locale and never
    // overflows for years beyond 9999.
    snprintf(text, 25, "%s %s %2d %02d:%02d:%02d %04d", weekdays[local.tm_wday % 7],
             months[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
             (local.tm_year + 1900) % 10000);
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
