#pragma once
// Folders as the report file walk lists them, through the system's own listing: on Windows the
// "W" functions on the long-path form, so that a branch of any length is listed.

#include <string>
#include <system_error>
#include <vector>

enum class TEntryKind { File, Folder, Link, Other };

// One entry of a folder: its name within the folder and what the listing says it is (a link as
// a link, not followed).
struct TFolderEntry {
    std::string Name;
    TEntryKind Kind = TEntryKind::Other;
};

// The entries of the host folder Folder but "." and "..", in the system's order; the system's
// reason when it cannot be listed to its end (the entries listed until then kept).
std::error_code ListFolder(const std::string& folder, std::vector<TFolderEntry>& entries);
// No error when the folder Folder can be listed.
std::error_code OpenFolder(const std::string& folder);
// What the host path Path names, links followed (never Link); the system's reason when it names
// nothing (also a dangling link) or cannot be looked at.
TEntryKind KindOfPath(const std::string& path, std::error_code& error);
// Name within Folder as a host path, joined by the system's separator.
std::string PathInFolder(const std::string& folder, const std::string& name);
