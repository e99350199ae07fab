/*
 * Builds an index under a temporary name and moves it to its final name only when complete.
 * StartWriteBack may be called earlier to spread the disk writes; PutInPlace flushes and renames;
 * the destructor removes the temporary file unless placed_ was set.
 */
#include "NewIndexFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "FileReadAhead.h"
#include "ReportIndexUpdate.h"
#include "SqlDatabase.h"

namespace {

[[noreturn]] void Fail(const std::string& what, int error) {
    throw EReportIndexError(what + " (" +
                            SystemReason(std::error_code(error, std::generic_category())) + ")");
}

void Sync(int fd, const std::string& what) {
    if (fdatasync(fd) != 0) Fail(what, errno);
}

}  // namespace

// The name lies in the target's own folder, since a rename cannot cross file systems. Process id
// and counter keep names apart: "d/x" in process 41 gives "d/.x.new-41-0", then "d/.x.new-41-1".
TNewIndexFile::TNewIndexFile(const std::string& file) : file_(file) {
    static std::atomic<unsigned> made{0};
    const std::filesystem::path named(file);
    path_ = (named.parent_path() / ("." + named.filename().string() + ".new-" +
                                    std::to_string(getpid()) + "-" + std::to_string(made++)))
                .string();
}

TNewIndexFile::~TNewIndexFile() {
    if (fd_ >= 0) close(fd_);
    if (placed_) return;
    for (const char* end : {"", "-journal", "-wal", "-shm"}) unlink((path_ + end).c_str());
}

void TNewIndexFile::StartWriteBack() {
    if (fd_ < 0) fd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    // Only a hint: what is not written now is written when the file is put in place.
    if (fd_ >= 0) sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void TNewIndexFile::PutInPlace() {
    if (fd_ < 0) fd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) Fail("cannot write the index", errno);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file. The read-only descriptor suffices, as fdatasync flushes the file whoever
    // wrote it.
    Sync(fd_, "cannot write the index");
    if (renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, file_.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST)
            throw EReportIndexError(
                "another run of orbreport index made this index meanwhile; its index stands",
                kIndexTakenOver);
        Fail("cannot put the new index in its place", errno);
    }
    placed_ = true;
    const std::string folder = std::filesystem::path(file_).parent_path().string();
    const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Flushing the folder makes the rename itself durable; a failure here is ignored, as the index
    // is already in place.
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}
