#pragma once
// Files only their owner may read: folders and files made for the user alone whatever the
// process's file-creation mask, and a file created by exactly one of several writers.

#include <string>
#include <system_error>

// Makes Folder and its missing parents and leaves Folder itself open to its owner alone (0700 on
// Linux; on Windows the user's profile folders already are). No error when it exists.
std::error_code CreatePrivateFolder(const std::string& folder);

// Creates FileName holding Text, readable and writable by its owner alone (0600 on Linux), only
// when no file of that name exists: std::errc::file_exists when one does, and then the file is
// left as it is. The file appears whole or not at all, so of writers racing for one name exactly
// one succeeds and the others can read what it wrote.
std::error_code CreatePrivateFile(const std::string& fileName, const std::string& text);

// Takes every right of others from an existing file or folder (0600 for a file, 0700 for a folder
// on Linux; nothing on Windows).
std::error_code RestrictToOwner(const std::string& path);
