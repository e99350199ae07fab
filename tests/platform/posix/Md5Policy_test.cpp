// The digest is an identifier, not a protection: it must not depend on what the system's crypto
// policy allows. The test program runs its digest test again as a child whose OpenSSL
// configuration admits FIPS-approved algorithms only, under which OpenSSL refuses MD5.

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A file in the temporary folder holding Text, removed at the end of the scope.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::string& text) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orb-openssl-XXXXXX.cnf").string();
        const int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0) return;
        ::close(fd);
        path_ = pattern;
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
    }
    ~TTemporaryFile() {
        if (!path_.empty()) std::filesystem::remove(path_);
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

constexpr const char* kFipsOnlyConfig =
    "openssl_conf = openssl_init\n"
    "\n"
    "[openssl_init]\n"
    "alg_section = algorithm_sect\n"
    "\n"
    "[algorithm_sect]\n"
    "default_properties = fips=yes\n";

}  // namespace

TEST(Md5, DigestsWhereTheCryptoPolicyAdmitsFipsAlgorithmsOnly) {
    const TTemporaryFile config(kFipsOnlyConfig);
    ASSERT_FALSE(config.Path().empty());
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "OPENSSL_CONF='" + config.Path() + "' '" + self +
                                "' --gtest_filter=Md5.DigestsTheTestSuiteOfRfc1321 2>&1";
    FILE* child = ::popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, child)) > 0;)
        output.append(buffer, n);
    const int status = ::pclose(child);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}
