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
#include <span>
#include <vector>

#include "Descriptor.h"
#include "ElfVersionSection.h"
#include "HostFiles.h"
#include "PeVersionResource.h"
#include "SystemCalls.h"
#include "SystemInfo.h"
#include "UniqueHandle.h"
#include "VersionBlock.h"
#include "WinePaths.h"

namespace {

using hostinfo::IsRegularFile;

constexpr uintmax_t kLargestImage = uintmax_t{1} << 30;  // program files are far smaller
constexpr const char* kWindowsSystemFolder = "C:\\windows\\system32";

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
    const std::string exact = folder + "/" + name;
    if (IsRegularFile(exact)) return exact;
    for (const std::string& entry :
         hostinfo::FolderEntries(folder).value_or(std::vector<std::string>{})) {
        if (SameIgnoringCase(entry, name) && IsRegularFile(folder + "/" + entry))
            return folder + "/" + entry;
    }
    return {};
}

// A bare file name along the library search path: the system folder of the Wine prefix of
// Roots, when there is a prefix, then the folder of the running program, then the current
// folder, as the system's own search finds a file there too. Empty when it is in none.
std::string FindOnLibraryPath(const std::string& name, const THostRoots& roots) {
    if (WinePrefix(roots)) {
        std::string host = HostPathOf(std::string(kWindowsSystemFolder) + "\\" + name, roots);
        if (IsRegularFile(host)) return host;
    }
    const std::string program = GetModuleFileName();
    const auto slash = program.rfind('/');
    if (slash != std::string::npos) {
        std::string found = FindInFolder(program.substr(0, slash == 0 ? 1 : slash), name);
        if (!found.empty()) return found;
    }
    return FindInFolder(".", name);
}

// A whole file mapped read-only into memory: its bytes, unmapped when the owner goes.
struct TMappingTraits {
    using THandle = std::span<const uint8_t>;
    static THandle Invalid() noexcept { return {}; }
    static bool IsValid(THandle bytes) noexcept { return bytes.data() != nullptr; }
    static void Close(THandle bytes) noexcept {
        ::munmap(const_cast<uint8_t*>(bytes.data()), bytes.size());
    }
};
using TMappedFile = TUniqueHandle<TMappingTraits>;

// The file at Path mapped, so that only the pages the readers touch are read; empty when it is
// no regular file of a plausible size or cannot be mapped.
TMappedFile MapFile(const std::string& path) {
    const hostinfo::TSystemCalls& calls = hostinfo::SystemCalls();
    const hostinfo::TDescriptor fd(calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return {};
    struct stat info {};
    if (calls.FStat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        static_cast<uintmax_t>(info.st_size) > kLargestImage)
        return {};
    const auto size = static_cast<size_t>(info.st_size);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (data == MAP_FAILED) return {};
    return TMappedFile({static_cast<const uint8_t*>(data), size});
}

// The user's language, by which the loader chooses among a resource's languages; read once, as
// the locale of a running program does not change.
uint16_t UserLanguage() {
    static const auto language = static_cast<uint16_t>(LocaleInfo().Lcid);
    return language;
}

// The block for FileName as GetFileVersionInfo delivers it; empty when there is none.
std::vector<uint8_t> LoadVersionBlock(const std::string& fileName, const THostRoots& roots) {
    std::string path = LocateVersionFile(fileName, roots);
    if (path.empty()) return {};
    const TMappedFile file = MapFile(path);
    auto resource = FindPeVersionResource(file.get(), UserLanguage());
    if (!resource) resource = FindElfVersionSection(file.get());
    if (!resource) return {};
    return MakeVersionBlock(*resource);
}

}  // namespace

std::string LocateVersionFile(const std::string& fileName, const THostRoots& roots) {
    if (fileName.empty()) return {};
    if (IsWindowsPath(fileName)) {
        std::string host = HostPathOf(fileName, roots);
        return IsRegularFile(host) ? host : std::string();
    }
    if (fileName.find('/') != std::string::npos)
        return IsRegularFile(fileName) ? fileName : std::string();
    return FindOnLibraryPath(fileName, roots);
}

uint32_t GetFileVersionInfoSize(const std::string& fileName, uint32_t& handle,
                                const THostRoots& roots) {
    handle = 0;
    return static_cast<uint32_t>(LoadVersionBlock(fileName, roots).size());
}

bool GetFileVersionInfo(const std::string& fileName, uint32_t handle, uint32_t size, void* buffer,
                        const THostRoots& roots) {
    if (buffer == nullptr) return false;
    std::vector<uint8_t> block = LoadVersionBlock(fileName, roots);
    if (block.empty() || block.size() > size) return false;
    std::memcpy(buffer, block.data(), block.size());
    return true;
}

bool VerQueryValue(const void* block, const std::string& subBlock, const void*& buffer,
                   uint32_t& length) {
    return QueryVersionBlock(block, subBlock, buffer, length);
}

// The running program is this process, whatever the roots: the system's own table.
std::string GetModuleFileName() {
    return hostinfo::LinkTarget("/proc/self/exe").value_or("");
}
