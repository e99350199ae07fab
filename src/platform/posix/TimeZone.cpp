// The time-zone bias of local standard time.

#include <ctime>

#include "SystemInfo.h"

int32_t TimeZoneBias() {
    tzset();
    const time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    // Standard time is the offset of an instant without daylight saving: now, or else the middle
    // of January or of July of this year, whichever of the two is in standard time.
    if (today.tm_isdst <= 0) return static_cast<int32_t>(-today.tm_gmtoff / 60);
    for (int month : {0, 6}) {
        std::tm probe{};
        probe.tm_year = today.tm_year;
        probe.tm_mon = month;
        probe.tm_mday = 15;
        probe.tm_hour = 12;
        probe.tm_isdst = -1;
        const time_t instant = std::mktime(&probe);
        std::tm local{};
        localtime_r(&instant, &local);
        if (local.tm_isdst == 0) return static_cast<int32_t>(-local.tm_gmtoff / 60);
    }
    return static_cast<int32_t>(-today.tm_gmtoff / 60);
}
