/*
 * Converts numbers to and from text and dates to and from day counts, independent of the process
 * locale. Both integer functions rest on ParseInteger, which reports failure by its result, and
 * they turn that into EConvertError. Dates go through a count of days since 0001-01-01, which
 * kDelta shifts to the TDateTime scale; the time of day is the fraction of the day.
 */
#include "Convert.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "RtlErrors.h"

namespace {

[[noreturn]] void NotInteger(const std::string& text) {
    throw EConvertError("'" + text + "' is not a valid integer value");
}

// Reads an optional sign, an optional "$" or "0x", then digits up to the end; blanks, a missing
// digit or a value out of range give false and leave out unchanged.
bool ParseInteger(const std::string& text, int64_t min, int64_t max, int64_t& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) return false;
    uint64_t value = 0;
    // The decimal limit is 2^63, one above INT64_MAX, so that the magnitude of INT64_MIN can still
    // be read; the exact bounds are tested below.
    const uint64_t limit = base == 16 ? UINT64_MAX : static_cast<uint64_t>(INT64_MAX) + 1;
    for (; i < text.size(); ++i) {
        char ch = text[i];
        int digit;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (base == 16 && ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        else if (base == 16 && ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        else return false;
        // Tests before multiplying, so value cannot overflow. Near the decimal limit,
        // 922337203685477580 may be followed by 8, as (limit - 8) / 10 is that same number, but
        // not by 9.
        if (value > (limit - digit) / base) return false;
        value = value * base + digit;
    }
    int64_t result;
    if (base == 16) {
        // Hexadecimal values wrap to the signed range of the target width.
        if (max == INT32_MAX) {
            if (value > UINT32_MAX) return false;
            result = static_cast<int32_t>(static_cast<uint32_t>(value));
        } else {
            result = static_cast<int64_t>(value);
        }
        if (negative) result = -result;
    } else {
        if (negative) {
            // Gives the magnitude of min without negating min itself, which would overflow: for
            // INT32_MIN it is 2147483647 + 1.
            if (value > static_cast<uint64_t>(-(min + 1)) + 1) return false;
            // Subtracting in unsigned arithmetic lets 2^63 become INT64_MIN without a signed
            // overflow.
            result = static_cast<int64_t>(0 - value);
        } else {
            if (value > static_cast<uint64_t>(max)) return false;
            result = static_cast<int64_t>(value);
        }
    }
    out = result;
    return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the array; EncodeDateTime tests it before it calls
// this.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days from 0001-01-01 to the given date.
int64_t DaysFromCivilStart(int year, int month, int day) {
    int64_t y = year - 1;
    // Counts the leap days of the y full years before this one.
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days + day - 1;
}

// Day 0 of the TDateTime scale: 693230 days for the years before 1899, 334 up to December and 29
// within it make 693593.
const int64_t kDelta = DaysFromCivilStart(1899, 12, 30);

}  // namespace

// The 32-bit maximum also selects the narrow wrap for hexadecimal: "$FFFFFFFF" gives -1 here and
// 4294967295 in StrToInt64.
int32_t StrToInt(const std::string& text) {
    int64_t value;
    if (!ParseInteger(text, INT32_MIN, INT32_MAX, value)) NotInteger(text);
    return static_cast<int32_t>(value);
}

int64_t StrToInt64(const std::string& text) {
    int64_t value;
    if (!ParseInteger(text, INT64_MIN, INT64_MAX, value)) NotInteger(text);
    return value;
}

// Both directions use "." whatever the process locale (a Qt application sets the user's).
double StrToFloat(const std::string& text) {
    std::size_t start = 0, end = text.size();
    while (start < end && static_cast<unsigned char>(text[start]) <= ' ') ++start;
    while (end > start && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    bool ok = start < end;
    // from_chars would also accept words such as "inf" and "nan"; this list of characters keeps
    // them out.
    for (std::size_t i = start; i < end; ++i) {
        const char ch = text[i];
        if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' ||
              ch == 'E'))
            ok = false;
    }
    // A leading "+" is accepted, as a sign only.
    if (ok && text[start] == '+') ok = ++start < end && text[start] != '-' && text[start] != '+';
    double value = 0;
    if (ok) {
        // from_chars takes no leading "+", hence the skip above. It stops at the first character
        // that does not fit, so "1.2.3" fails on the test of stop, and "1E999" fails as out of
        // range.
        const auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, value);
        ok = error == std::errc() && stop == text.data() + end;
    }
    if (!ok) throw EConvertError("'" + text + "' is not a valid floating point value");
    return value;
}

std::string FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[64];
    // With 15 significant digits 0.1 + 0.2 prints as 0.3, so reading the text back need not give
    // the very same double.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    // The exponent is written in upper case with its sign and without leading zeros: 1E+20, 1E-7.
    auto e = text.find('e');
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        char sign = text[e + 1];
        std::string digits = text.substr(e + 2);
        while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
        text = mantissa + "E" + sign + digits;
    }
    return text;
}

TDateTime EncodeDateTime(const TDateTimeParts& p) {
    if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > DaysInMonth(p.year, p.month))
        throw EConvertError("Invalid argument to date encode");
    if (p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 ||
        p.second > 59 || p.millisecond < 0 || p.millisecond > 999)
        throw EConvertError("Invalid argument to time encode");
    double days = static_cast<double>(DaysFromCivilStart(p.year, p.month, p.day) - kDelta);
    double ms = ((p.hour * 60.0 + p.minute) * 60.0 + p.second) * 1000.0 + p.millisecond;
    double fraction = ms / 86400000.0;
    // Before day 0 the time still counts away from zero: 1899-12-29 06:00 is -1 - 0.25 = -1.25.
    // DecodeDateTime therefore takes the fraction without its sign.
    return days >= 0 ? days + fraction : days - fraction;
}

TDateTimeParts DecodeDateTime(TDateTime value) {
    double whole = std::trunc(value);
    double fraction = std::fabs(value - whole);
    // Rounds to the nearest millisecond, since most times have no exact double and cutting off
    // could lose one.
    int64_t ms = std::llround(fraction * 86400000.0);
    int64_t days = static_cast<int64_t>(whole);
    // Rounding can reach a full day; ms must stay below 86400000 for the hour to be at most 23.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += value >= 0 ? 1 : -1;
    }
    int64_t n = days + kDelta;  // days since 0001-01-01
    TDateTimeParts p;
    // The mean length of a year gives an estimate only; the two loops move it to the year whose
    // first day is the last one not after n.
    int year = 1 + static_cast<int>(n / 365.2425);
    while (year > 1 && DaysFromCivilStart(year, 1, 1) > n) --year;
    while (DaysFromCivilStart(year + 1, 1, 1) <= n) ++year;
    int64_t dayOfYear = n - DaysFromCivilStart(year, 1, 1);
    // Whole months are taken off until the rest lies within the month. That rest counts from 0,
    // hence the + 1 for the day.
    int month = 1;
    while (dayOfYear >= DaysInMonth(year, month)) dayOfYear -= DaysInMonth(year, month++);
    p.year = year;
    p.month = month;
    p.day = static_cast<int>(dayOfYear) + 1;
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    return p;
}
