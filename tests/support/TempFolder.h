#pragma once
// A folder of its own under the system's temporary folder for tests, removed with everything in
// it when its owner goes. Header-only; any system.
//
//   TTempFolder folder("orb-host-");          // <temp>/orb-host-<random number>
//   folder.Write("a.exe", bytes);             // gives the file's path

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

class TTempFolder {
public:
    explicit TTempFolder(const std::string& prefix = "orb-test-") {
        const auto base = std::filesystem::temp_directory_path();
        std::random_device random;
        // create_directory makes no folder that exists already: no two owners share one.
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const auto candidate = base / (prefix + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) path_ = candidate.string();
        }
        if (path_.empty()) throw std::runtime_error("TTempFolder: cannot create a folder");
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::string& Path() const { return path_; }

    // Writes Bytes to the file Name in this folder; gives its path.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::string path = path_ + "/" + name;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) throw std::runtime_error("TTempFolder: cannot write " + path);
        return path;
    }

private:
    std::string path_;
};
