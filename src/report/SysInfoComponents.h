#pragma once
// The system-information components the report builder reads: computer, user, display, folders,
// processor and memory figures, and the processor identification.

#include <cstdint>
#include <string>

#include "RtlObject.h"
#include "SystemInfo.h"

// Computer and user names, display, folders, processor type and count, memory, time zone.
class TLMDSysInfo : public TObject {
public:
    bool PlusAvailable() const { return ::PlusAvailable(); }
    std::string Computername() const { return ComputerName(); }
    std::string CurrentUser() const { return CurrentUserName(); }
    int ScreenWidth() const { return ScreenInfo().Width; }
    int ScreenHeight() const { return ScreenInfo().Height; }
    int ColorDepth() const { return ScreenInfo().ColorDepth; }
    int ScreenPPi() const { return ScreenInfo().PixelsPerInch; }
    std::string WinPath() const { return WindowsFolder(); }
    std::string WinSysPath() const { return SystemFolder(); }
    std::string TempPath() const { return TempFolder(); }
    // "Intel 386", "Intel 486", "Intel Pentium", "Mips R<model>", "Alpha 21064" or the code.
    std::string ProcessorType() const;
    int ProcessorNumber() const { return ProcessorInfo().Count; }
    // Memory figures in kilobytes.
    uint64_t MemPhysTotal() const { return MemoryInfo().PhysTotalKB; }
    uint64_t MemPhysFree() const { return MemoryInfo().PhysFreeKB; }
    uint64_t MemVirtTotal() const { return MemoryInfo().VirtTotalKB; }
    uint64_t MemVirtFree() const { return MemoryInfo().VirtFreeKB; }
    int32_t TimeZoneDiff() const { return TimeZoneBias(); }
};

// Processor name and normalised clock, determined when the component is created.
class TcxCpu40 : public TObject {
public:
    TcxCpu40();
    const std::string& CpuName() const { return name_; }
    uint32_t SpeedNormal() const { return speed_; }

private:
    std::string name_;
    uint32_t speed_;
};
