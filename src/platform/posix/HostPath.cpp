/*
 * Converts between path text and std::filesystem::path, leaving the bytes unchanged.
 */
#include "HostPath.h"

std::filesystem::path SystemPath(const std::string& path) {
    return std::filesystem::path(path);
}

std::string HostPathFromSystem(const std::filesystem::path& path) {
    return path.native();
}
