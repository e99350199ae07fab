// Private files in the user's profile, whose folders already keep other users out, and an
// exclusive create through a move of a fully written temporary file that never replaces.

#include "PrivateFiles.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "HostPath.h"

namespace {

std::error_code LastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

}  // namespace

std::error_code CreatePrivateFolder(const std::string& folder) {
    if (folder.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    std::error_code error;
    std::filesystem::create_directories(SystemPath(folder), error);
    return error;
}

std::error_code CreatePrivateFile(const std::string& fileName, const std::string& text) {
    const std::string temporary =
        fileName + "." + std::to_string(GetCurrentProcessId()) + "-" +
        std::to_string(std::random_device{}()) + ".tmp";
    {
        std::ofstream file(SystemPath(temporary), std::ios::binary | std::ios::trunc);
        file << text;
        file.close();
        if (!file) {
            DeleteFileW(SystemPath(temporary).c_str());
            return std::make_error_code(std::errc::io_error);
        }
    }
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the name exists.
    std::error_code error;
    if (!MoveFileExW(SystemPath(temporary).c_str(), SystemPath(fileName).c_str(),
                     MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = GetLastError();
        error = code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS
                    ? std::make_error_code(std::errc::file_exists)
                    : std::error_code(static_cast<int>(code), std::system_category());
        DeleteFileW(SystemPath(temporary).c_str());
    }
    return error;
}

std::error_code RestrictToOwner(const std::string& path) {
    if (GetFileAttributesW(SystemPath(path).c_str()) == INVALID_FILE_ATTRIBUTES) return LastError();
    return {};
}
