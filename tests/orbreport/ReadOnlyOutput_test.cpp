// An output file the system keeps from being written (mode 444, the read-only attribute) is
// refused with the reason unless --force is given.

#include <gtest/gtest.h>

#include "FileSystem.h"
#include "NamedFolder.h"
#include "ReportFolder.h"

namespace {

void MakeReadOnly(const std::string& path) {
    namespace fs = std::filesystem;
    // Takes away only the three write bits, so mode 644 becomes 444; without the remove option
    // these bits would become the whole mode.
    fs::permissions(SystemPath(path), fs::perms::owner_write | fs::perms::group_write |
                                          fs::perms::others_write,
                    fs::perm_options::remove);
}

std::string Contents(const std::string& path) {
    // Opened and closed within the call, so no handle is left to hinder a later replacement.
    std::ifstream file(SystemPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(ReadOnlyOutput, RefusedWithTheReasonAndReplacedOnlyWithForce) {
    TNamedFolder folder;
    const std::string report = folder.Write("r.xml", SystemMadeReport());
    struct Case {
        std::string output;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {folder / "collected.xml", {"collect", "--domains", "none", "--rid", "ABCDE", "--output"}},
        {folder / "page.html", {"html", report, "-o"}},
    };
    for (const Case& c : cases) {
        // Write takes a name relative to the folder, so the folder's path and one separator are
        // cut off, leaving "collected.xml" or "page.html".
        folder.Write(c.output.substr(folder.Path().size() + 1), "kept");
        MakeReadOnly(c.output);
        // If the file were still writable, the refusal below would prove nothing, so the test ends
        // here.
        ASSERT_TRUE(IsReadOnlyFile(c.output));
        std::vector<std::string> args = c.args;
        args.push_back(c.output);
        const CliResult refused = RunCommand(args);
        EXPECT_EQ(refused.code, 2) << c.output;
        EXPECT_EQ(refused.err, "orbreport: " + c.output +
                                   ": cannot replace the file (it is read-only; --force "
                                   "replaces it)\n");
        // The refused run must leave the old text in place.
        EXPECT_EQ(Contents(c.output), "kept");

        args.push_back("--force");
        const CliResult forced = RunCommand(args);
        EXPECT_EQ(forced.code, 0) << forced.err;
        EXPECT_NE(Contents(c.output), "kept");
        // Replaced by a file as read-only as the one before.
        EXPECT_TRUE(IsReadOnlyFile(c.output)) << c.output;
        // Neither the refused run nor the forced one may leave a temporary file behind.
        for (const std::string& entry : folder.Entries())
            EXPECT_FALSE(entry.ends_with(".tmp")) << entry;
        // Made writable again so that the file can be removed: the Windows delete call refuses
        // files with the read-only attribute.
        std::filesystem::permissions(SystemPath(c.output), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
}

}  // namespace
