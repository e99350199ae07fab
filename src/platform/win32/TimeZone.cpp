// The time-zone bias of local standard time.

#include <windows.h>

#include "SystemInfo.h"

int32_t TimeZoneBias() {
    TIME_ZONE_INFORMATION zone{};
    if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return 0;
    return static_cast<int32_t>(zone.Bias + zone.StandardBias);
}
