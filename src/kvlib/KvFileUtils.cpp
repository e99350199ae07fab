#include "KvFileUtils.h"

#include "Processes.h"

int64_t GetFileSize64(const std::string& name) {
    return FindFileSize(name);
}
