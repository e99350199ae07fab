/*
 * Turns stored registry type codes and raw value bytes into typed results, and raises the error
 * for a type mismatch.
 */
#include "RegistryValues.h"

TRegDataType RegDataTypeOf(uint32_t storedType) {
    switch (storedType) {
        case 1:
            return TRegDataType::String;
        case 2:
            return TRegDataType::ExpandString;
        case 3:
            return TRegDataType::Binary;
        case 4:
            return TRegDataType::Integer;
        default:
            return TRegDataType::Unknown;
    }
}

void RaiseInvalidRegistryType(const std::string& name) {
    throw ERegistryException("Invalid data type for '" + name + "'");
}

int32_t RegistryDword(const std::vector<uint8_t>& data) {
    uint32_t number = 0;
    // Lowest byte first: 01 02 00 00 gives 0x0201, or 513. Bytes after the fourth are ignored.
    for (std::size_t i = 0; i < data.size() && i < 4; ++i)
        number |= static_cast<uint32_t>(data[i]) << (8 * i);
    return static_cast<int32_t>(number);
}
