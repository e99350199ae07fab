#include "FileReadAhead.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "FileText.h"

namespace {

// Files read but not yet used; enough to keep the reader busy while one large file is parsed.
constexpr std::size_t kReadAhead = 64;

// The queue between the reading thread and the user. Each side wakes the other only when the
// queue leaves the state the other waits on (empty, or full down to half), not for every file.
class TReadQueue {
public:
    void Push(TFileText file) {
        std::unique_lock lock(mutex_);
        space_.wait(lock, [&] { return stopped_ || queue_.size() < kReadAhead; });
        if (stopped_) return;
        queue_.push_back(std::move(file));
        if (queue_.size() == 1) ready_.notify_one();
    }
    TFileText Pop() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !queue_.empty(); });
        TFileText file = std::move(queue_.front());
        queue_.pop_front();
        if (queue_.size() == kReadAhead / 2) space_.notify_one();
        return file;
    }
    void Stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        space_.notify_all();
    }
    bool Stopped() {
        std::lock_guard lock(mutex_);
        return stopped_;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_, space_;
    std::deque<TFileText> queue_;
    bool stopped_ = false;
};

// The reading thread, stopped and joined when the work ends, also by an exception.
class TReader {
public:
    TReader(const std::vector<std::string>& files, TReadQueue& queue)
        : queue_(queue), thread_([&files, &queue] {
              for (const auto& name : files) {
                  if (queue.Stopped()) return;
                  queue.Push(ReadFileText(name));
              }
          }) {}
    ~TReader() {
        queue_.Stop();
        thread_.join();
    }
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

private:
    TReadQueue& queue_;
    std::thread thread_;
};

}  // namespace

std::string FileReadError(const std::error_code& code) {
    std::string reason;
    if (code == std::errc::is_a_directory) {
        reason = "it is a folder";
    } else if (code == std::errc::invalid_argument) {
        reason = "it is not a regular file";
    } else {
        // Some systems' messages end in a full stop or a line break.
        reason = code.message();
        while (!reason.empty() && (reason.back() == '.' || reason.back() == '\r' ||
                                   reason.back() == '\n' || reason.back() == ' '))
            reason.pop_back();
    }
    return "cannot read the file (" + reason + ")";
}

TFileText ReadFileText(const std::string& name) {
    TFileText file;
    file.Name = name;
    try {
        file.Text = ReadFileBytes(name);
    } catch (const std::system_error& e) {
        file.Error = FileReadError(e.code());
    }
    return file;
}

void ReadFilesAhead(const std::vector<std::string>& files,
                    const std::function<void(const TFileText&)>& use) {
    TReadQueue queue;
    TReader reader(files, queue);
    for (std::size_t i = 0; i < files.size(); ++i) {
        TFileText file = queue.Pop();
        use(file);
    }
}
