#pragma once
// A new index made in a file of its own beside the one named, and put in its place once
// complete: until then no reader sees a part of it, and a run that fails leaves nothing.

#include <string>

class TNewIndexFile {
public:
    // A file for the index File in File's folder, named after it and this process.
    explicit TNewIndexFile(const std::string& file);
    // Removes the file unless it was put in place.
    ~TNewIndexFile();
    TNewIndexFile(const TNewIndexFile&) = delete;
    TNewIndexFile& operator=(const TNewIndexFile&) = delete;

    const std::string& Path() const { return path_; }
    // Starts writing what was written to the disk, without waiting for it.
    void StartWriteBack();
    // Once the index is closed: makes it durable and puts it in File's place. Raises
    // EReportIndexError (kIndexTakenOver) when another run made File meanwhile, which stands.
    void PutInPlace();

private:
    std::string file_;
    std::string path_;
    int fd_ = -1;
    bool placed_ = false;
};
