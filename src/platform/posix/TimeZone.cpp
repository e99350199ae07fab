// The time-zone bias of local standard time.

#include <algorithm>
#include <ctime>

#include "SystemInfo.h"

namespace {

// The zone's offset east of universal time, in seconds, at noon (universal time) of a day of
// this year.
long OffsetOn(int year, int month, int day) {
    std::tm probe{};
    probe.tm_year = year;
    probe.tm_mon = month;
    probe.tm_mday = day;
    probe.tm_hour = 12;
    const time_t instant = timegm(&probe);
    std::tm local{};
    localtime_r(&instant, &local);
    return local.tm_gmtoff;
}

}  // namespace

int32_t TimeZoneBias() {
    tzset();
    const time_t now = std::time(nullptr);
    std::tm today{};
    gmtime_r(&now, &today);
    // Daylight saving moves the clocks forward, so standard time is the smaller of the offsets
    // of midwinter and midsummer in either hemisphere. The zone's own daylight flag is not
    // trusted: some zones (Europe/Dublin) mark winter as their daylight period.
    const long standard = std::min(OffsetOn(today.tm_year, 0, 15), OffsetOn(today.tm_year, 6, 15));
    return static_cast<int32_t>(-standard / 60);
}
