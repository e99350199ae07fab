#pragma once
// One report's reading of the host: while a session lives on a thread, every host file, file
// status and process snapshot the platform layer reads there is read once; asked for again, it
// is answered with what was read first. The report builder holds one while it builds a report,
// so the collectors share what they read. Sessions nest: an inner one uses the outer one's.

#include <any>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Processes.h"

class THostReadSession {
public:
    THostReadSession();
    ~THostReadSession();
    THostReadSession(const THostReadSession&) = delete;
    THostReadSession& operator=(const THostReadSession&) = delete;

    // The session of this thread; none outside one.
    static THostReadSession* Current();

    // A file's content by path, none for one that could not be read.
    std::unordered_map<std::string, std::optional<std::string>> Files;
    // The process snapshot by process table, none for one that could not be taken.
    std::unordered_map<std::string, std::optional<std::vector<TProcessEntry>>> Snapshots;
    // What a back end keeps of its own by a key of its choosing.
    std::unordered_map<std::string, std::any> Other;

private:
    THostReadSession* outer_;
};

// Read(), or what the session of this thread already holds for Key in Slot; Read's answer is
// kept for the next time.
template <class T, class TRead>
T ReadOnceInSession(std::unordered_map<std::string, T> THostReadSession::*slot, const std::string& key,
                    TRead&& read) {
    THostReadSession* session = THostReadSession::Current();
    if (!session) return read();
    auto& cache = session->*slot;
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    return cache.emplace(key, read()).first->second;
}
