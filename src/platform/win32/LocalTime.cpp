/*
 * Breaks an instant into local calendar fields, without a shared buffer.
 */
#include "LocalTime.h"

std::tm LocalTimeOf(std::time_t instant) {
    std::tm local{};
    localtime_s(&local, &instant);
    return local;
}
