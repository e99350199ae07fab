#include "FileText.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace {

[[noreturn]] void Fail(std::errc code, const std::string& path) {
    throw std::system_error(std::make_error_code(code), path);
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(fs::path(path), error);
    if (error) throw std::system_error(error, path);
    if (fs::is_directory(status)) Fail(std::errc::is_a_directory, path);
    if (!fs::is_regular_file(status)) Fail(std::errc::invalid_argument, path);

    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(errno ? std::errc(errno) : std::errc::permission_denied, path);
    std::string text;
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) Fail(std::errc::io_error, path);
    return text;
}

std::optional<std::string> TryReadFileBytes(const std::string& path) {
    try {
        return ReadFileBytes(path);
    } catch (const std::system_error&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
