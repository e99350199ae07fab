#pragma once
// What both registry back ends make of a stored value: its kind and its number.

#include <cstdint>
#include <string>
#include <vector>

#include "Registry.h"

// The kind of a value of the stored type code (REG_SZ 1, REG_EXPAND_SZ 2, REG_BINARY 3,
// REG_DWORD 4; every other code is Unknown).
TRegDataType RegDataTypeOf(uint32_t storedType);
// Raises ERegistryException "Invalid data type for '<name>'".
[[noreturn]] void RaiseInvalidRegistryType(const std::string& name);
// The 32-bit little-endian number of a REG_DWORD value's data; missing bytes count as zero.
int32_t RegistryDword(const std::vector<uint8_t>& data);
