/*
 * Reads files, folders, links and file status through the system-call table, and takes apart the
 * text found in them. Lookups by path go through the read session of the current thread when there
 * is one, so that repeated questions get the first answer; without a session each call asks the
 * system again. Failures come back as none. The parsers at the end work on text already read and
 * touch no files.
 */
#include "HostFiles.h"

#include <fcntl.h>

#include <cerrno>

#include "Descriptor.h"
#include "HostReadSession.h"
#include "SystemCalls.h"
#include "UniqueHandle.h"

namespace hostinfo {

namespace {

// Not waiting on a FIFO; a regular file ignores the flag.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;

// The rest of the file opened as File; none when it is no regular file or a read fails.
std::optional<std::string> ReadOpened(const TDescriptor& file) {
    if (!file) return std::nullopt;
    const TSystemCalls& calls = SystemCalls();
    struct stat info {};
    // Asked of the open descriptor, not of the path, so the file checked is the one read.
    if (calls.FStat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string text;
    char buffer[4096];
    // Reads until a count of 0 instead of relying on st_size, which is 0 for files under /proc. An
    // interrupted read is simply tried again.
    for (;;) {
        const ssize_t count = calls.Read(file.get(), buffer, sizeof buffer);
        if (count > 0)
            text.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0)
            return text;
        else if (errno != EINTR)
            return std::nullopt;
    }
}

struct TFolderTraits {
    using THandle = DIR*;
    static DIR* Invalid() noexcept { return nullptr; }
    static void Close(DIR* folder) noexcept { SystemCalls().CloseDir(folder); }
};
using TFolder = TUniqueHandle<TFolderTraits>;

// Read(), or what the session of this thread holds under Key (see HostReadSession.h).
template <class T, class TRead>
T KeptInSession(const std::string& key, TRead&& read) {
    // T must be the same for every use of a key, since any_cast throws on another type; the
    // callers' prefixes ("folder:", "link:", "stat:", "lstat:") see to that.
    THostReadSession* session = THostReadSession::Current();
    if (!session) return read();
    auto& kept = session->Other;
    if (const auto it = kept.find(key); it != kept.end()) return std::any_cast<const T&>(it->second);
    T value = read();
    // An answer of none is kept too, so a path found missing stays missing for the rest of the
    // session.
    kept.emplace(key, value);
    return value;
}

}  // namespace

std::optional<std::string> ReadHostFile(const std::string& path) {
    return ReadOnceInSession(&THostReadSession::Files, path, [&] {
        return ReadOpened(TDescriptor(SystemCalls().Open(path.c_str(), kReadFlags)));
    });
}

// Not kept in the session: a descriptor number can be used again for another folder, so it would
// make no lasting key.
std::optional<std::string> ReadHostFileAt(int folder, const std::string& name) {
    return ReadOpened(TDescriptor(SystemCalls().OpenAt(folder, name.c_str(), kReadFlags)));
}

std::optional<std::vector<std::string>> FolderEntries(const std::string& folder) {
    using TEntries = std::optional<std::vector<std::string>>;
    return KeptInSession<TEntries>("folder:" + folder, [&]() -> TEntries {
        const TFolder opened(SystemCalls().OpenDir(folder.c_str()));
    if (!opened) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = SystemCalls().ReadDir(opened.get()))
        names.emplace_back(entry->d_name);
    return names;
    });
}

std::optional<std::string> LinkTarget(const std::string& path) {
    return KeptInSession<std::optional<std::string>>("link:" + path, [&]() -> std::optional<std::string> {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t count = SystemCalls().ReadLink(path.c_str(), target.data(), target.size());
        if (count < 0) return std::nullopt;
        // readlink cuts a long target short without an error, so only a count below the buffer
        // size proves it whole. A target of 256 bytes fills the first buffer and is read again
        // with 512.
        if (static_cast<std::size_t>(count) < target.size()) {
            target.resize(static_cast<std::size_t>(count));
            return target;
        }
        target.resize(target.size() * 2);
    }
    });
}

std::optional<struct stat> FileStatus(const std::string& path, bool followLinks) {
    using TStatus = std::optional<struct stat>;
    // Separate prefixes, because for a symbolic link the two calls describe different things: the
    // target or the link itself.
    return KeptInSession<TStatus>((followLinks ? "stat:" : "lstat:") + path, [&]() -> TStatus {
        struct stat info {};
        const auto call = followLinks ? SystemCalls().Stat : SystemCalls().LStat;
        if (call(path.c_str(), &info) != 0) return std::nullopt;
        return info;
    });
}

bool IsRegularFile(const std::string& path) {
    const auto info = FileStatus(path);
    return info && S_ISREG(info->st_mode);
}

bool IsFolder(const std::string& path) {
    const auto info = FileStatus(path);
    return info && S_ISDIR(info->st_mode);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty lines in the middle are kept, but a final line end adds none: "a\r\n\nb\n" gives "a",
    // "" and "b".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string TrimmedText(std::string_view text) {
    // Without the cast, bytes from 128 up would be negative where char is signed and would count
    // as blanks, cutting UTF-8 text.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

namespace {

// A shell word: quoted parts lose their quotes, a backslash keeps the character after it.
std::string Unquote(std::string_view word) {
    // For example, "a\"b" # c with its outer quotes gives a"b: the escaped quote is kept, the last
    // one closes, and the blank ends the word.
    std::string result;
    char quote = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                result += c;
        } else if (c == '\\' && i + 1 < word.size()) {
            result += word[++i];
        } else if (c == '"') {
            // Within double quotes a single quote is an ordinary character, as the next test needs
            // quote to be 0.
            quote = quote == '"' ? 0 : '"';
        } else if (c == '\'' && quote == 0) {
            quote = '\'';
        } else if (quote == 0 && (c == '#' || c == ' ' || c == '\t')) {
            break;
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace

std::optional<std::string> ShellAssignment(const std::string& text, const std::string& key) {
    for (const std::string& raw : SplitLines(text)) {
        std::string line = TrimmedText(raw);
        if (line.rfind("export ", 0) == 0) line = TrimmedText(line.substr(7));
        // The size test comes first so that the character after the key exists; requiring '='
        // there keeps a longer key with the same start from matching.
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
            line[key.size()] == '=') {
            return Unquote(std::string_view(line).substr(key.size() + 1));
        }
    }
    return std::nullopt;
}

std::optional<std::string> ColonField(const std::string& text, const std::string& key) {
    for (const std::string& line : SplitLines(text)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // The whole trimmed key must match, so "model" does not find "model name". Only the first
        // colon divides the line; later ones stay in the value.
        if (TrimmedText(std::string_view(line).substr(0, colon)) == key) {
            return TrimmedText(std::string_view(line).substr(colon + 1));
        }
    }
    return std::nullopt;
}

}  // namespace hostinfo
