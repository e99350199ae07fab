// Version blocks on systems without the Windows version API: read from the version resource of
// Windows program files, or from the version section of the build's own ELF programs.

#include "VersionApi.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "ElfVersionSection.h"
#include "PeVersionResource.h"
#include "SystemInfo.h"
#include "VersionBlock.h"
#include "WinePaths.h"

namespace fs = std::filesystem;

namespace {

constexpr uintmax_t kLargestImage = uintmax_t{1} << 30;  // program files are far smaller
constexpr const char* kWindowsSystemFolder = "C:\\windows\\system32";

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsWindowsPath(const std::string& name) {
    return name.find('\\') != std::string::npos ||
           (name.size() >= 2 && name[1] == ':' &&
            std::isalpha(static_cast<unsigned char>(name[0])));
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Name in Folder: that exact name, else a name that differs only in letter case, as Windows file
// names ignore it. Empty when there is none.
std::string FindInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return {};
    fs::path exact = fs::path(folder) / name;
    if (IsRegularFile(exact)) return exact.string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (SameIgnoringCase(it->path().filename().string(), name) && IsRegularFile(it->path()))
            return it->path().string();
    }
    return {};
}

// A bare file name along the library search path: the Wine prefix's system folder, when there
// is a prefix, then the folder of the running program. Empty when it is in neither.
std::string FindOnLibraryPath(const std::string& name) {
    if (WinePrefix()) {
        std::string host = HostPathOf(std::string(kWindowsSystemFolder) + "\\" + name);
        if (IsRegularFile(host)) return host;
    }
    std::string program = GetModuleFileName();
    if (program.empty()) return {};
    return FindInFolder(fs::path(program).parent_path().string(), name);
}

// A file mapped read-only into memory, so that only the pages the readers touch are read.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
            static_cast<uintmax_t>(info.st_size) <= kLargestImage) {
            void* data =
                ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) {
                data_ = static_cast<const uint8_t*>(data);
                size_ = static_cast<size_t>(info.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const uint8_t> Bytes() const { return {data_, size_}; }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// The user's language, by which the loader chooses among a resource's languages; read once, as
// the locale of a running program does not change.
uint16_t UserLanguage() {
    static const auto language = static_cast<uint16_t>(LocaleInfo().Lcid);
    return language;
}

// The block for FileName as GetFileVersionInfo delivers it; empty when there is none.
std::vector<uint8_t> LoadVersionBlock(const std::string& fileName) {
    std::string path = LocateVersionFile(fileName);
    if (path.empty()) return {};
    MappedFile file(path);
    auto resource = FindPeVersionResource(file.Bytes(), UserLanguage());
    if (!resource) resource = FindElfVersionSection(file.Bytes());
    if (!resource) return {};
    return MakeVersionBlock(*resource);
}

}  // namespace

std::string LocateVersionFile(const std::string& fileName) {
    if (fileName.empty()) return {};
    if (IsWindowsPath(fileName)) {
        std::string host = HostPathOf(fileName);
        return IsRegularFile(host) ? host : std::string();
    }
    if (fileName.find('/') != std::string::npos)
        return IsRegularFile(fileName) ? fileName : std::string();
    return FindOnLibraryPath(fileName);
}

uint32_t GetFileVersionInfoSize(const std::string& fileName, uint32_t& handle) {
    handle = 0;
    return static_cast<uint32_t>(LoadVersionBlock(fileName).size());
}

bool GetFileVersionInfo(const std::string& fileName, uint32_t handle, uint32_t size, void* buffer) {
    if (buffer == nullptr) return false;
    std::vector<uint8_t> block = LoadVersionBlock(fileName);
    if (block.empty() || block.size() > size) return false;
    std::memcpy(buffer, block.data(), block.size());
    return true;
}

bool VerQueryValue(const void* block, const std::string& subBlock, const void*& buffer,
                   uint32_t& length) {
    return QueryVersionBlock(block, subBlock, buffer, length);
}

std::string GetModuleFileName() {
    std::vector<char> path(256);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0) return {};
        if (static_cast<size_t>(n) < path.size()) return std::string(path.data(), n);
        path.resize(path.size() * 2);
    }
}
