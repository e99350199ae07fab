#pragma once
// Text to number and date conversions that raise EConvertError on text of the wrong form.

#include <cstdint>
#include <string>

// Decimal 32-bit integer, optional leading "-" or "+", or "$"/"0x" followed by hexadecimal digits.
int32_t StrToInt(const std::string& text);
// Decimal 64-bit integer with optional sign.
int64_t StrToInt64(const std::string& text);
// Number with "." as the decimal separator and an optional exponent.
double StrToFloat(const std::string& text);
// General format: up to 15 significant digits, "." as separator, exponent for extreme magnitudes.
std::string FloatToStr(double value);

// Days since 1899-12-30, the fraction being the time of day.
using TDateTime = double;

struct TDateTimeParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Raises EConvertError when the parts name no valid date or time.
TDateTime EncodeDateTime(const TDateTimeParts& parts);
TDateTimeParts DecodeDateTime(TDateTime value);
