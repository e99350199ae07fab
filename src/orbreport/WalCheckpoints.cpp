#include "WalCheckpoints.h"

#include <sqlite3.h>

#include <system_error>

TWalCheckpoints::TWalCheckpoints(TSqlDatabase& writer, const std::string& file, int pages)
    : writer_(writer), pages_(pages) {
    try {
        own_ = std::make_unique<TSqlDatabase>(file, false);
        // Read once, so that the connection knows the database keeps a log.
        own_->Exec("SELECT count(*) FROM sqlite_schema");
        thread_ = std::thread([this] { Work(); });
    } catch (const EReportIndexError&) {
        own_.reset();
        return;
    } catch (const std::system_error&) {
        own_.reset();
        return;
    }
    sqlite3_wal_hook(writer_.Handle(), &TWalCheckpoints::Committed, this);
}

TWalCheckpoints::~TWalCheckpoints() {
    if (!own_) return;
    sqlite3_wal_autocheckpoint(writer_.Handle(), pages_);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

int TWalCheckpoints::Committed(void* self, sqlite3*, const char*, int pages) {
    auto& checkpoints = *static_cast<TWalCheckpoints*>(self);
    // The log starts again from its beginning once all of it was copied.
    const int copied = pages < checkpoints.copied_ ? 0 : checkpoints.copied_.load();
    if (pages - copied >= checkpoints.pages_) {
        {
            std::lock_guard lock(checkpoints.mutex_);
            checkpoints.due_ = true;
        }
        checkpoints.wake_.notify_one();
    }
    return SQLITE_OK;
}

void TWalCheckpoints::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return due_ || stop_; });
        if (stop_) return;
        due_ = false;
        lock.unlock();
        // A checkpoint that cannot be made now is made at a later commit or when the writer
        // closes; the writer's data is in the log either way.
        int logged = 0, copied = 0;
        if (sqlite3_wal_checkpoint_v2(own_->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                      &logged, &copied) == SQLITE_OK)
            copied_ = copied;
        lock.lock();
    }
}
