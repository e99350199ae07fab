// Name and version of the operating system: the distribution and the kernel release.

#include <sys/utsname.h>

#include "HostFiles.h"
#include "SystemInfo.h"

namespace {

// The first file that can be read decides, with the one under Etc ahead of the one under Usr.
// Without a PRETTY_NAME the text is put together from NAME and VERSION, and a file with neither
// gives "Linux".
std::string DistributionName(const THostRoots& roots) {
    for (const std::string& path : {roots.Etc + "/os-release", roots.Usr + "/lib/os-release"}) {
        const auto text = hostinfo::ReadHostFile(path);
        if (!text) continue;
        if (auto pretty = hostinfo::ShellAssignment(*text, "PRETTY_NAME");
            pretty && !pretty->empty())
            return *pretty;
        std::string name = hostinfo::ShellAssignment(*text, "NAME").value_or("Linux");
        if (auto version = hostinfo::ShellAssignment(*text, "VERSION");
            version && !version->empty())
            name += " " + *version;
        return name;
    }
    return "Linux";
}

// The file under Roots.Proc comes first, so another root can supply the release; uname, which asks
// the running kernel, serves only when that file cannot be read.
std::string KernelRelease(const THostRoots& roots) {
    if (auto release = hostinfo::ReadHostFile(roots.Proc + "/sys/kernel/osrelease"))
        return hostinfo::TrimmedText(*release);
    utsname names{};
    return uname(&names) == 0 ? std::string(names.release) : std::string();
}

}  // namespace

// This back end has no Windows version to report.
std::optional<TOSVersionRecord> WindowsVersionRecord() {
    return std::nullopt;
}

// Gives text such as "Linux, kernel 6.1.0"; the kernel part is left out when its release is empty.
std::string HostOSText(const THostRoots& roots) {
    std::string text = DistributionName(roots);
    const std::string kernel = KernelRelease(roots);
    if (!kernel.empty()) text += ", kernel " + kernel;
    return text;
}
