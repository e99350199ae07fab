#pragma once
// A temporary folder whose files have names in any language and paths of any length, made and
// removed through the system's own form of each path (SystemPath), as orbreport reaches them.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "FolderListing.h"
#include "HostPath.h"

// UTF-8 text of a u8 literal, the form host paths take in orbreport.
inline std::string U8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

class TNamedFolder {
public:
    TNamedFolder()
        : path_(PathInFolder(HostPathFromSystem(std::filesystem::temp_directory_path()),
                             "orb-names-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directory(SystemPath(path_));
    }
    ~TNamedFolder() { Remove(path_); }
    TNamedFolder(const TNamedFolder&) = delete;
    TNamedFolder& operator=(const TNamedFolder&) = delete;

    const std::string& Path() const { return path_; }
    // The host path of Name (UTF-8, its folders joined by "/") below the folder.
    std::string operator/(const std::string& name) const {
        std::string path = path_;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = name.find('/', start);
            path = PathInFolder(path, name.substr(start, end - start));
            if (end == std::string::npos) return path;
            start = end + 1;
        }
    }
    // Makes the folder Name and the folders above it, one level at a time.
    std::string MakeFolder(const std::string& name) const {
        std::string path = path_;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = name.find('/', start);
            path = PathInFolder(path, name.substr(start, end - start));
            std::error_code ignored;
            std::filesystem::create_directory(SystemPath(path), ignored);
            if (end == std::string::npos) return path;
            start = end + 1;
        }
    }
    // Writes Text byte for byte to Name, making its folders; gives its host path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::size_t slash = name.rfind('/');
        if (slash != std::string::npos) MakeFolder(name.substr(0, slash));
        const std::string path = *this / name;
        std::ofstream(SystemPath(path), std::ios::binary) << text;
        return path;
    }
    // The names of the entries of the folder Name ("" for the folder itself).
    std::vector<std::string> Entries(const std::string& name = "") const {
        std::vector<TFolderEntry> entries;
        ListFolder(name.empty() ? path_ : *this / name, entries);
        std::vector<std::string> names;
        for (const TFolderEntry& entry : entries) names.push_back(entry.Name);
        return names;
    }

private:
    static void Remove(const std::string& path) {
        std::vector<TFolderEntry> entries;
        ListFolder(path, entries);
        std::error_code ignored;
        for (const TFolderEntry& entry : entries) {
            const std::string child = PathInFolder(path, entry.Name);
            if (entry.Kind == TEntryKind::Folder) Remove(child);
            else std::filesystem::remove(SystemPath(child), ignored);
        }
        std::filesystem::remove(SystemPath(path), ignored);
    }

    std::string path_;
};
