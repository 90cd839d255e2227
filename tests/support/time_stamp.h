// Recognising the log's 24-character calendar time stamps in test output.
#pragma once
#include <cctype>
#include <string>

// True when `text` holds a time stamp such as "Sun Dec 20 04:10:45 2026" at `at`.
inline bool IsTimeStampAt(const std::string& text, size_t at) {
    if (text.size() < at + 24) return false;
    std::string stamp = text.substr(at, 24);
    const std::string weekdays = "SunMonTueWedThuFriSat";
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    size_t weekday = weekdays.find(stamp.substr(0, 3)), month = months.find(stamp.substr(4, 3));
    if (weekday == std::string::npos || weekday % 3 || month == std::string::npos || month % 3)
        return false;
    // a: letter (checked above), D: blank or digit, d: digit, anything else stands for itself.
    const std::string shape = "aaa aaa Dd dd:dd:dd dddd";
    for (size_t i = 0; i < shape.size(); i++) {
        bool digit = isdigit(static_cast<unsigned char>(stamp[i])) != 0;
        bool ok = shape[i] == 'a'   ? true
                  : shape[i] == 'D' ? digit || stamp[i] == ' '
                  : shape[i] == 'd' ? digit
                                    : stamp[i] == shape[i];
        if (!ok) return false;
    }
    return true;
}
