#include "FileStamp.h"

#include <sys/stat.h>

bool FileStampOf(const std::string& name, TFileStamp& stamp) {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) return false;
    stamp.Size = static_cast<int64_t>(status.st_size);
    stamp.ModifiedNs =
        static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return true;
}
