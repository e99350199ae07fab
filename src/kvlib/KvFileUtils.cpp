#include "KvFileUtils.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>

#include "Processes.h"

namespace {

namespace fs = std::filesystem;

// A name beside FileName that no file holds yet; the suffix keeps two writers of one file, and
// a file the user keeps under a fixed temporary name, out of each other's way.
std::string FreeTemporaryName(const std::string& fileName) {
    std::random_device random;
    for (;;) {
        const std::string name = fileName + ".~" + std::to_string(random() & 0xFFFFFFu) + ".tmp";
        std::error_code ignored;
        if (!fs::exists(fs::path(name), ignored)) return name;
    }
}

std::error_code LastError() {
    return errno ? std::error_code(errno, std::generic_category())
                 : std::make_error_code(std::errc::io_error);
}

}  // namespace

int64_t GetFileSize64(const std::string& name) {
    return FindFileSize(name);
}

TFileReplaceResult WriteFileReplacing(const std::string& fileName, const std::string& text) {
    TFileReplaceResult result;
    const std::string temporary = FreeTemporaryName(fileName);
    {
        errno = 0;
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (file) file.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (file) file.close();
        if (!file) {
            result.Failed = TFileReplaceResult::Write;
            result.Error = LastError();
        }
    }
    if (result) {
        fs::rename(fs::path(temporary), fs::path(fileName), result.Error);
        if (result.Error) result.Failed = TFileReplaceResult::Replace;
    }
    if (!result) {
        std::error_code ignored;
        fs::remove(fs::path(temporary), ignored);
    }
    return result;
}
