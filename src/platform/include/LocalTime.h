#pragma once
// The broken-down local time of an instant, without the shared buffer of std::localtime.

#include <ctime>

std::tm LocalTimeOf(std::time_t instant);
