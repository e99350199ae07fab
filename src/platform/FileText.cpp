#include "FileText.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <new>

#include "HostPath.h"

namespace {

[[noreturn]] void Fail(std::errc code, const std::string& path) {
    throw std::system_error(std::make_error_code(code), path);
}

}  // namespace

std::string ReadFileBytes(const std::string& path, std::uintmax_t limit) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path systemPath = SystemPath(path);
    const fs::file_status status = fs::status(systemPath, error);
    if (error) throw std::system_error(error, path);
    if (fs::is_directory(status)) Fail(std::errc::is_a_directory, path);
    if (!fs::is_regular_file(status)) Fail(std::errc::invalid_argument, path);

    errno = 0;
    std::ifstream in(systemPath, std::ios::binary);
    if (!in) Fail(errno ? std::errc(errno) : std::errc::permission_denied, path);
    std::string text;
    // Room for the size the file reports, taken at once: a file larger than memory allows fails
    // here with std::bad_alloc instead of after filling the memory. Files under /proc report 0.
    const std::uintmax_t size = fs::file_size(systemPath, error);
    if (!error && size > limit) Fail(std::errc::file_too_large, path);
    if (!error && size > text.max_size()) throw std::bad_alloc();
    if (!error) text.reserve(static_cast<std::size_t>(size));
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (text.size() + static_cast<std::size_t>(in.gcount()) > limit)
            Fail(std::errc::file_too_large, path);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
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
