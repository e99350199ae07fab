#pragma once
// The version blocks of program files, with the meaning of the Windows version API.

#include <cstdint>
#include <string>

// Size of File's version block and the companion value for GetFileVersionInfo; 0 when the file
// has no block or is not found. A bare file name is looked up along the library search path.
uint32_t GetFileVersionInfoSize(const std::string& fileName, uint32_t& handle);
// Copies the version block into Buffer of Size bytes; false on failure.
bool GetFileVersionInfo(const std::string& fileName, uint32_t handle, uint32_t size, void* buffer);
// Finds the part of Block addressed by SubBlock ("\", "\VarFileInfo\Translation",
// "\StringFileInfo\040904B0\FileVersion"); false when it does not exist.
bool VerQueryValue(const void* block, const std::string& subBlock, const void*& buffer,
                   uint32_t& length);
// Full path of the running program file.
std::string GetModuleFileName();
