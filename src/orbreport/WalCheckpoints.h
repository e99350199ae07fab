#pragma once
// Checkpoints of an index's write-ahead log on a thread of their own, so that the writer does
// not wait while the log's pages are copied into the database and the disk is flushed.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "SqlDatabase.h"

class TWalCheckpoints {
public:
    // Checkpoints the log of Writer's database File once it holds Pages pages or more not yet
    // copied after a commit; Writer makes no checkpoints of its own from now on. Without a thread, Writer
    // checkpoints as it did.
    TWalCheckpoints(TSqlDatabase& writer, const std::string& file, int pages);
    // Waits for a checkpoint under way; what is left in the log the writer's closing copies.
    ~TWalCheckpoints();
    TWalCheckpoints(const TWalCheckpoints&) = delete;
    TWalCheckpoints& operator=(const TWalCheckpoints&) = delete;

private:
    static int Committed(void* self, struct sqlite3* db, const char* name, int pages);
    void Work();

    TSqlDatabase& writer_;
    int pages_;
    std::unique_ptr<TSqlDatabase> own_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // The pages of the log copied by the last checkpoint.
    std::atomic<int> copied_{0};
    bool due_ = false;
    bool stop_ = false;
    std::thread thread_;
};
