#include "FileReadAhead.h"

#include <condition_variable>
#include <deque>
#include <istream>
#include <new>
#include <mutex>
#include <system_error>
#include <thread>

#include "ReportFileRead.h"

namespace {

// Files read but not yet used; enough to keep the reader busy while one large file is parsed.
constexpr std::size_t kReadAhead = 64;
// Bytes of the files read but not yet used, so that large files are not held many at a time; a
// file larger than this is still read when the queue is empty.
constexpr std::size_t kReadAheadBytes = 16u << 20;

// The queue between the reading thread and the user. Each side wakes the other only when the
// queue leaves the state the other waits on (empty, or full down to half), not for every file.
class TReadQueue {
public:
    void Push(TFileText file) {
        std::unique_lock lock(mutex_);
        space_.wait(lock, [&] { return stopped_ || HasRoom(); });
        if (stopped_) return;
        bytes_ += file.Text.size();
        queue_.push_back(std::move(file));
        if (queue_.size() == 1) ready_.notify_one();
    }
    TFileText Pop() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !queue_.empty(); });
        TFileText file = std::move(queue_.front());
        queue_.pop_front();
        const bool wasFull = bytes_ >= kReadAheadBytes;
        bytes_ -= file.Text.size();
        if (queue_.size() == kReadAhead / 2 || queue_.empty() ||
            (wasFull && bytes_ < kReadAheadBytes))
            space_.notify_one();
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
    bool HasRoom() const {
        return queue_.empty() || (queue_.size() < kReadAhead && bytes_ < kReadAheadBytes);
    }

    std::mutex mutex_;
    std::condition_variable ready_, space_;
    std::deque<TFileText> queue_;
    std::size_t bytes_ = 0;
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

std::string SystemReason(const std::error_code& code) {
    // Some systems' messages end in a full stop or a line break.
    std::string reason = code.message();
    while (!reason.empty() && (reason.back() == '.' || reason.back() == '\r' ||
                               reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    return reason;
}

std::string FileReadError(const std::error_code& code) {
    std::string reason;
    if (code == std::errc::is_a_directory)
        reason = "it is a folder";
    else if (code == std::errc::invalid_argument)
        reason = "it is not a regular file";
    else if (code == std::errc::file_too_large)
        reason = "it is larger than " + std::to_string(kMaxReportBytes >> 20) + " MiB";
    else
        reason = SystemReason(code);
    return "cannot read the file (" + reason + ")";
}

TFileText ReadFileText(const std::string& name) {
    TFileText file;
    ReadFileTextInto(name, file);
    return file;
}

bool ReadStreamText(std::istream& in, std::string& text, std::string& error,
                    std::uintmax_t limit) {
    text.clear();
    try {
        char buffer[64 * 1024];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            const auto count = static_cast<std::size_t>(in.gcount());
            if (text.size() + count > limit) {
                text = std::string();
                error = FileReadError(std::make_error_code(std::errc::file_too_large));
                return false;
            }
            text.append(buffer, count);
        }
    } catch (const std::bad_alloc&) {
        text = std::string();
        error = FileReadError(std::make_error_code(std::errc::not_enough_memory));
        return false;
    }
    return true;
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
