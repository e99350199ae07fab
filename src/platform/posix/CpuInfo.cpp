// The processor, from the kernel's processor table.

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "HostFiles.h"
#include "SystemInfo.h"

namespace {

// Processor-type codes of the Windows system information.
constexpr uint32_t kTypeIntel386 = 386;
constexpr uint32_t kTypeIntel486 = 486;
constexpr uint32_t kTypeIntelPentium = 586;
constexpr uint32_t kTypeAmd64 = 8664;
constexpr bool kSixtyFourBit = sizeof(void*) == 8;

// The first processor's block of the table and the number of processors listed.
struct TCpuTable {
    std::string FirstBlock;
    int Count = 0;
};

TCpuTable ReadCpuTable(const THostRoots& roots) {
    TCpuTable table;
    const auto text = hostinfo::ReadHostFile(roots.Proc + "/cpuinfo");
    if (!text) return table;
    bool firstDone = false;
    for (const std::string& line : hostinfo::SplitLines(*text)) {
        const std::string key = hostinfo::TrimmedText(line.substr(0, line.find(':')));
        if (key == "processor") {
            ++table.Count;
            if (table.Count > 1) firstDone = true;
        }
        if (!firstDone) table.FirstBlock += line + "\n";
    }
    return table;
}

std::optional<int> NumberField(const std::string& block, const std::string& key) {
    const auto value = hostinfo::ColonField(block, key);
    if (!value || value->empty()) return std::nullopt;
    char* end = nullptr;
    const long number = std::strtol(value->c_str(), &end, 10);
    if (end == value->c_str()) return std::nullopt;
    return static_cast<int>(number);
}

// The clock that a file of the first processor's frequency driver holds in kHz, in MHz; none when
// the file is missing or holds no clock.
std::optional<uint32_t> DriverMHz(const THostRoots& roots, const std::string& file) {
    const auto text =
        hostinfo::ReadHostFile(roots.Sys + "/devices/system/cpu/cpu0/cpufreq/" + file);
    if (!text) return std::nullopt;
    const unsigned long kHz = std::strtoul(text->c_str(), nullptr, 10);
    if (kHz == 0) return std::nullopt;
    return static_cast<uint32_t>((kHz + 500) / 1000);
}

// The clock a processor's name gives after an '@' ("@ 2.60GHz", "@1133 MHz"), in MHz.
std::optional<uint32_t> RatedMHz(const std::string& name) {
    const auto digit = [&](size_t i) {
        return i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]));
    };
    const auto skipSpaces = [&](size_t i) {
        while (i < name.size() && std::isspace(static_cast<unsigned char>(name[i]))) ++i;
        return i;
    };
    for (size_t at = name.find('@'); at != std::string::npos; at = name.find('@', at + 1)) {
        const size_t start = skipSpaces(at + 1);
        size_t end = start;
        while (digit(end)) ++end;
        if (end == start) continue;
        if (end < name.size() && name[end] == '.' && digit(end + 1)) {
            ++end;
            while (digit(end)) ++end;
        }
        const size_t unit = skipSpaces(end);
        if (unit >= name.size() || (name[unit] != 'G' && name[unit] != 'M') ||
            name.compare(unit + 1, 2, "Hz") != 0)
            continue;
        const double value = std::strtod(name.substr(start, end - start).c_str(), nullptr);
        return static_cast<uint32_t>(std::lround(name[unit] == 'G' ? value * 1000 : value));
    }
    return std::nullopt;
}

// A clock that stays the same from report to report: the one the processor is sold with (the
// "@ 2.60GHz" of its name, else the base frequency the frequency driver reports), else the
// driver's maximum. The table's clock changes with the load wherever a frequency driver runs, so
// it serves only where there is none, and with it no scaling.
uint32_t NominalMHz(const THostRoots& roots, const std::string& block, const std::string& name) {
    if (const auto rated = RatedMHz(name)) return *rated;
    if (const auto base = DriverMHz(roots, "base_frequency")) return *base;
    if (const auto maximum = DriverMHz(roots, "cpuinfo_max_freq")) return *maximum;
    if (const auto mhz = hostinfo::ColonField(block, "cpu MHz")) {
        const double value = std::strtod(mhz->c_str(), nullptr);
        if (value > 0) return static_cast<uint32_t>(std::lround(value));
    }
    return 0;
}

}  // namespace

TProcessorInfo ProcessorInfo(const THostRoots& roots) {
    const TCpuTable table = ReadCpuTable(roots);
    TProcessorInfo info;
    const auto family = NumberField(table.FirstBlock, "cpu family");
    if (family) {
        if (*family >= 5)
            info.TypeCode = kSixtyFourBit ? kTypeAmd64 : kTypeIntelPentium;
        else if (*family == 4)
            info.TypeCode = kTypeIntel486;
        else
            info.TypeCode = kTypeIntel386;
    }
    int count = table.Count;
    if (count == 0) count = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    info.Count = std::clamp(count, 0, 255);
    info.Name = hostinfo::ColonField(table.FirstBlock, "model name").value_or("");
    info.SpeedMHz = NominalMHz(roots, table.FirstBlock, info.Name);
    return info;
}

std::string HostProcessorIdentifier(const THostRoots& roots) {
    const TCpuTable table = ReadCpuTable(roots);
    const auto family = NumberField(table.FirstBlock, "cpu family");
    const auto model = NumberField(table.FirstBlock, "model");
    const auto stepping = NumberField(table.FirstBlock, "stepping");
    if (!family || !model || !stepping) return {};
    std::string architecture = "x86";
    if (kSixtyFourBit) {
        architecture = hostinfo::ColonField(table.FirstBlock, "vendor_id") == "GenuineIntel"
                           ? "Intel64"
                           : "AMD64";
    }
    return architecture + " Family " + std::to_string(*family) + " Model " +
           std::to_string(*model) + " Stepping " + std::to_string(*stepping);
}
