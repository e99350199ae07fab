// The process snapshot and process handles, read from the kernel's process table under /proc.

#include "Processes.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <csignal>
#include <optional>

#include "HostFiles.h"
#include "HostReadSession.h"
#include "SystemCalls.h"

namespace {

// Digits only: no sign, no blanks.
std::optional<uint32_t> ParseDecimal(std::string_view text) {
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct TStatFields {
    std::string Comm;
    uint32_t ParentId = 0;
};

// "pid (comm) state ppid ...": the command name may hold spaces and ')', so it ends at the last
// ')'.
std::optional<TStatFields> ParseStat(const std::string& text) {
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    TStatFields fields;
    fields.Comm = text.substr(open + 1, close - open - 1);
    // After ") " come the state letter, a blank and the parent's identifier.
    std::size_t pos = close + 1;
    auto skipBlanks = [&] {
        while (pos < text.size() && text[pos] == ' ') ++pos;
    };
    skipBlanks();
    while (pos < text.size() && text[pos] != ' ') ++pos;
    skipBlanks();
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ' ' && text[pos] != '\n') ++pos;
    const auto parent = ParseDecimal(std::string_view(text).substr(start, pos - start));
    if (!parent) return std::nullopt;
    fields.ParentId = *parent;
    return fields;
}

// The arguments of a command line stored as NUL-terminated texts; padding NULs give no argument.
std::vector<std::string> SplitCmdline(const std::string& text) {
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\0', start);
        if (end == std::string::npos) end = text.size();
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    while (!args.empty() && args.back().empty()) args.pop_back();
    return args;
}

std::string BaseName(const std::string& path, std::string_view separators) {
    const auto pos = path.find_last_of(separators);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

bool IsWineLoader(const std::string& fileName) {
    static const std::array<std::string_view, 4> loaders = {"wine", "wine64", "wine-preloader",
                                                            "wine64-preloader"};
    return std::find(loaders.begin(), loaders.end(), fileName) != loaders.end();
}

// A Windows program's path as Wine shows it: "C:\windows\system32\services.exe".
bool IsWindowsExePath(const std::string& arg) {
    const bool driveLetter =
        arg.size() >= 2 && std::isalpha(static_cast<unsigned char>(arg[0])) && arg[1] == ':';
    return EndsWithNoCase(arg, ".exe") && (driveLetter || arg.find('\\') != std::string::npos);
}

std::string WindowsBaseName(const std::string& path) {
    return BaseName(path, "\\/");
}

std::optional<std::string> ExeLinkTarget(const std::string& processDir) {
    std::string target = hostinfo::LinkTarget(processDir + "/exe").value_or("");
    if (target.empty()) return std::nullopt;
    // A program file replaced or removed while it runs.
    static constexpr std::string_view deleted = " (deleted)";
    if (target.size() > deleted.size() && target.ends_with(deleted))
        target.resize(target.size() - deleted.size());
    return target;
}

// The executable file name of one process: the Windows program's name for Wine processes,
// else the program file's name, else the first argument's when it agrees with the command name
// (programs may overwrite their arguments with a status text), else the command name.
std::string ExeNameOf(const std::string& processDir, const std::string& comm) {
    const auto cmdline = hostinfo::ReadHostFile(processDir + "/cmdline");
    const auto args = cmdline ? SplitCmdline(*cmdline) : std::vector<std::string>{};
    const std::string argv0 = args.empty() ? std::string() : args[0];

    if (IsWindowsExePath(argv0)) return WindowsBaseName(argv0);

    if (const auto target = ExeLinkTarget(processDir)) {
        const std::string exeName = BaseName(*target, "/");
        if (!IsWineLoader(exeName)) return exeName;
        // Wine started but not yet renamed to its program ("wine64 notepad.exe").
        std::string windowsName = WindowsBaseName(argv0);
        if (IsWineLoader(windowsName))
            windowsName = args.size() > 1 ? WindowsBaseName(args[1]) : std::string();
        return windowsName.empty() ? exeName : windowsName;
    }

    const std::string argName = BaseName(argv0, "/");
    if (!argName.empty() && !comm.empty() && argName.starts_with(comm)) return argName;
    return comm;
}

// The state letter of a process's stat text, the character after the command name.
char StateLetter(const std::string& stat) {
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '\0';
}

std::optional<TProcessEntry> ReadProcess(const std::string& processDir, uint32_t processId) {
    const auto stat = hostinfo::ReadHostFile(processDir + "/stat");
    if (!stat) return std::nullopt;
    const auto fields = ParseStat(*stat);
    if (!fields) return std::nullopt;
    TProcessEntry entry;
    entry.ProcessId = processId;
    entry.ParentProcessId = fields->ParentId;
    entry.ExeName = ExeNameOf(processDir, fields->Comm);
    return entry;
}

// The processes under Roots.Proc in ascending identifier order; false when it cannot be listed.
bool ReadProcessTable(std::vector<TProcessEntry>& processes, const THostRoots& roots);

}  // namespace

// A table that cannot be read to its end gives the processes listed up to there. Within a
// read session the table is read once.
bool TakeProcessSnapshot(std::vector<TProcessEntry>& processes, const THostRoots& roots) {
    const auto snapshot = ReadOnceInSession(
        &THostReadSession::Snapshots, roots.Proc, [&]() -> std::optional<std::vector<TProcessEntry>> {
            std::vector<TProcessEntry> taken;
            if (!ReadProcessTable(taken, roots)) return std::nullopt;
            return taken;
        });
    processes = snapshot.value_or(std::vector<TProcessEntry>{});
    return snapshot.has_value();
}

namespace {

bool ReadProcessTable(std::vector<TProcessEntry>& processes, const THostRoots& roots) {
    processes.clear();
    const auto names = hostinfo::FolderEntries(roots.Proc);
    if (!names) return false;

    std::vector<uint32_t> processIds;
    for (const std::string& name : *names)
        if (const auto processId = ParseDecimal(name)) processIds.push_back(*processId);
    std::sort(processIds.begin(), processIds.end());

    // A process that ends while the table is read is left out.
    for (const uint32_t processId : processIds) {
        if (auto entry = ReadProcess(roots.Proc + "/" + std::to_string(processId), processId))
            processes.push_back(std::move(*entry));
    }
    return true;
}

}  // namespace

// The process's folder stands for the process. Not close-on-exec: the handle is inheritable.
TProcessHandle::TProcessHandle(uint32_t processId, const THostRoots& roots)
    : native_(hostinfo::SystemCalls().Open((roots.Proc + "/" + std::to_string(processId)).c_str(),
                                           O_RDONLY | O_DIRECTORY)) {}

TProcessHandle::~TProcessHandle() {
    CloseNativeProcessHandle(native_);
}

bool TProcessHandle::Valid() const {
    return native_ >= 0;
}

bool ProcessStillActive(TNativeProcessHandle process) {
    if (process < 0) return false;
    // Once the process has ended its folder answers no more; until it is reaped it is a zombie.
    const auto stat = hostinfo::ReadHostFileAt(static_cast<int>(process), "stat");
    if (!stat) return false;
    const char state = StateLetter(*stat);
    return state != '\0' && state != 'Z' && state != 'X';
}

void TerminateOpenedProcess(TNativeProcessHandle process) {
    // The kernel accepts a descriptor of a /proc/<pid> folder as the process to signal, so the
    // signal cannot reach another process that took over the identifier.
    if (process >= 0)
        ::syscall(SYS_pidfd_send_signal, static_cast<int>(process), SIGKILL, nullptr, 0);
}

void CloseNativeProcessHandle(TNativeProcessHandle handle) {
    if (handle >= 0) hostinfo::SystemCalls().Close(static_cast<int>(handle));
}
