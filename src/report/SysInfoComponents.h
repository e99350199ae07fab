#pragma once
// The system-information components the report builder reads: computer, user, display, folders,
// processor and memory figures, the processor identification, and the process manager.
// Components of the report builder's module; a stand-in derived class can take the place of
// one under the same name.

#include <cstdint>
#include <string>

#include "Component.h"
#include "HostRoots.h"
#include "KvExecManager.h"
#include "SystemInfo.h"

// A module that tells the system-information components it owns where this computer's facts are
// read from. Components owned by anything else read the system's own.
class THostRootsOwner {
public:
    virtual const THostRoots& HostRoots() const = 0;

protected:
    ~THostRootsOwner() = default;
};

// The roots of Owner when it is a THostRootsOwner, else the system's.
const THostRoots& HostRootsOf(const TComponent* owner);

// Computer and user names, display, folders, processor type and count, memory, time zone; each
// asked of the system when read, under the roots of the owner when created.
class TLMDSysInfo : public TComponent {
    ORB_CLASS_INFO();

public:
    explicit TLMDSysInfo(TComponent* owner) : TComponent(owner), roots_(HostRootsOf(owner)) {}

    virtual bool PlusAvailable() const { return ::PlusAvailable(); }
    virtual std::string Computername() const { return ComputerName(); }
    virtual std::string CurrentUser() const { return CurrentUserName(); }
    virtual int ScreenWidth() const { return ScreenInfo().Width; }
    virtual int ScreenHeight() const { return ScreenInfo().Height; }
    virtual int ColorDepth() const { return ScreenInfo().ColorDepth; }
    virtual int ScreenPPi() const { return ScreenInfo().PixelsPerInch; }
    virtual std::string WinPath() const { return WindowsFolder(roots_); }
    virtual std::string WinSysPath() const { return SystemFolder(roots_); }
    virtual std::string TempPath() const { return TempFolder(); }
    // "Intel 386", "Intel 486", "Intel Pentium", "Mips R<model>", "Alpha 21064" or the code.
    virtual std::string ProcessorType() const;
    virtual int ProcessorNumber() const { return ProcessorInfo(roots_).Count; }
    // Memory figures in kilobytes.
    virtual uint64_t MemPhysTotal() const { return MemoryInfo(roots_).PhysTotalKB; }
    virtual uint64_t MemPhysFree() const { return MemoryInfo(roots_).PhysFreeKB; }
    virtual uint64_t MemVirtTotal() const { return MemoryInfo(roots_).VirtTotalKB; }
    virtual uint64_t MemVirtFree() const { return MemoryInfo(roots_).VirtFreeKB; }
    virtual int32_t TimeZoneDiff() const { return TimeZoneBias(); }

private:
    THostRoots roots_;
};

// Processor name and normalised clock, determined when the component is created (under the roots
// of its owner).
class TcxCpu40 : public TComponent {
    ORB_CLASS_INFO();

public:
    explicit TcxCpu40(TComponent* owner);
    const std::string& CpuName() const { return name_; }
    uint32_t SpeedNormal() const { return speed_; }

private:
    std::string name_;
    uint32_t speed_;
};

// The process manager of kvlib, which sits below the component layer, as a component: a
// definition names it with the manager's class name, TKvExecManager.
class TKvExecManagerComponent : public TComponent {
    ORB_CLASS_INFO();

public:
    // The manager lists the processes under the roots of Owner.
    explicit TKvExecManagerComponent(TComponent* owner)
        : TComponent(owner), manager_(HostRootsOf(owner)) {}

    TKvExecManager& Manager() { return manager_; }
    bool Visible() const { return manager_.Visible(); }
    void SetVisible(bool value) { manager_.SetVisible(value); }

protected:
    // The manager takes the component's name.
    void Loaded() override;

private:
    TKvExecManager manager_;
};
