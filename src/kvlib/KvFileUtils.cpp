#include "KvFileUtils.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>

#include "HostPath.h"
#include "NewFile.h"
#include "Processes.h"

namespace {

namespace fs = std::filesystem;

// The longest name a folder entry may have on the systems the programs run on.
constexpr std::size_t kNameLimit = 255;
constexpr std::string_view kTemporaryEnd = ".tmp";
// ".~", eight hexadecimal digits, ".tmp".
constexpr std::size_t kTemporarySuffix = 2 + 8 + kTemporaryEnd.size();

// The start every temporary name of the file Name has: the name, cut at a character start when
// the suffix would not fit, then ".~".
std::string TemporaryStem(const std::string& name) {
    std::size_t keep = name.size();
    if (keep + kTemporarySuffix > kNameLimit) {
        keep = kNameLimit - kTemporarySuffix;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    }
    return name.substr(0, keep) + ".~";
}

bool IsTemporaryOf(const std::string& entry, const std::string& stem) {
    // The stem ends in ".~" already.
    if (entry.size() != stem.size() + 8 + kTemporaryEnd.size() ||
        entry.compare(0, stem.size(), stem) != 0 ||
        !entry.ends_with(kTemporaryEnd))
        return false;
    for (std::size_t i = stem.size(); i < stem.size() + 8; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

// The host path of Name in the folder Folder (a system path).
std::string PathIn(const fs::path& folder, const std::string& name) {
    return HostPathFromSystem(folder / SystemPath(name));
}

// Temporary files of earlier runs, by folder: each folder is looked through once a process, when
// a file is first written into it, so that writing many files into one folder stays linear.
class TLeftTemporaries {
public:
    // Removes the temporaries left for the file Name in Folder, except Own.
    void RemoveFor(const fs::path& folder, const std::string& name) {
        std::lock_guard lock(mutex_);
        auto [found, added] = byFolder_.try_emplace(HostPathFromSystem(folder));
        if (added) Scan(folder, found->second);
        std::set<std::string>& entries = found->second;
        const std::string stem = TemporaryStem(name);
        for (auto it = entries.lower_bound(stem); it != entries.end() && it->starts_with(stem);) {
            if (IsTemporaryOf(*it, stem)) {
                std::error_code ignored;
                fs::remove(SystemPath(PathIn(folder, *it)), ignored);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    static void Scan(const fs::path& folder, std::set<std::string>& entries) {
        std::error_code ec;
        fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string entry = HostPathFromSystem(it->path().filename());
            if (entry.ends_with(kTemporaryEnd) && entry.find(".~") != std::string::npos)
                entries.insert(entry);
        }
    }

    std::mutex mutex_;
    std::map<std::string, std::set<std::string>> byFolder_;
};

TLeftTemporaries& LeftTemporaries() {
    static TLeftTemporaries temporaries;
    return temporaries;
}

std::string RandomHex() {
    static const char digits[] = "0123456789abcdef";
    std::random_device random;
    const unsigned value = random();
    std::string hex;
    for (int shift = 28; shift >= 0; shift -= 4) hex += digits[(value >> shift) & 0xF];
    return hex;
}

// The file a name stands for: the name itself, or the target of each symbolic link in turn, a
// relative target read from the link's own folder.
fs::path FinalTarget(const fs::path& name, std::error_code& error) {
    fs::path path = name;
    for (int hops = 0; hops < 40; ++hops) {
        const fs::file_status status = fs::symlink_status(path, error);
        if (error) {
            // Nothing there yet: the new file is made under that name.
            if (error == std::errc::no_such_file_or_directory) error.clear();
            return path;
        }
        if (!fs::is_symlink(status)) return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return path;
}

}  // namespace

int64_t GetFileSize64(const std::string& name) {
    return FindFileSize(name);
}

TFileReplaceResult WriteFileReplacing(const std::string& fileName, const std::string& text) {
    TFileReplaceResult result;
    // What the name stands for, through every link (also the system's own, such as those of
    // /dev/stdout): a device, a FIFO or a socket is written as it stands.
    std::error_code statusError;
    const fs::file_status status = fs::status(SystemPath(fileName), statusError);
    if (!statusError && fs::exists(status) && !fs::is_regular_file(status) &&
        !fs::is_directory(status)) {
        result.Error = WriteExistingFile(fileName, text);
        if (result.Error) result.Failed = TFileReplaceResult::Write;
        return result;
    }
    const fs::path target = FinalTarget(SystemPath(fileName), result.Error);
    if (result.Error) {
        result.Failed = TFileReplaceResult::Write;
        return result;
    }
    const std::string name = HostPathFromSystem(target.filename());
    const fs::path folder = target.parent_path();
    std::string temporary;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = PathIn(folder, TemporaryStem(name) + RandomHex() + ".tmp");
        result.Error = WriteNewFile(temporary, text, HostPathFromSystem(target));
        if (result.Error != std::errc::file_exists) break;
    }
    const auto removeTemporary = [&] {
        std::error_code ignored;
        fs::remove(SystemPath(temporary), ignored);
    };
    if (result.Error) {
        result.Failed = TFileReplaceResult::Write;
        if (result.Error != std::errc::file_exists) removeTemporary();
        return result;
    }
    result.Error = ReplaceFileWith(temporary, HostPathFromSystem(target));
    if (result.Error) {
        result.Failed = TFileReplaceResult::Replace;
        removeTemporary();
    }
    if (result) LeftTemporaries().RemoveFor(folder, name);
    return result;
}
