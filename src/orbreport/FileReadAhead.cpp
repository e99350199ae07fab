#include "FileReadAhead.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Files read but not yet used; enough to keep the reader busy while one large file is parsed.
constexpr std::size_t kReadAhead = 64;

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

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

TFileText ReadFileText(const std::string& name) {
    TFileText file;
    file.Name = name;
    std::unique_ptr<std::FILE, CloseFile> handle(std::fopen(name.c_str(), "rb"));
    if (!handle) {
        file.Error = "cannot open the file";
        return file;
    }
    // Read straight into the text, which doubles when full: one copy of each byte.
    std::size_t length = 0;
    file.Text.resize(8192);
    std::size_t count;
    while ((count = std::fread(file.Text.data() + length, 1, file.Text.size() - length,
                               handle.get())) > 0) {
        length += count;
        if (length == file.Text.size()) file.Text.resize(file.Text.size() * 2);
    }
    file.Text.resize(length);
    if (std::ferror(handle.get())) {
        file.Text.clear();
        file.Error = "cannot read the file";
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
