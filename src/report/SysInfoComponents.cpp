#include "SysInfoComponents.h"

#include "uCPUInfo.h"

std::string TLMDSysInfo::ProcessorType() const { return ProcessorTypeText(ProcessorInfo().TypeCode); }

TcxCpu40::TcxCpu40() {
    TProcessorInfo info = ProcessorInfo();
    name_ = info.Name;
    speed_ = info.SpeedMHz;
}
