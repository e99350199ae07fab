/*
 * Runs the version command in process on small program files built for each test, then checks the
 * exit code and what went to each of the two streams. A fixture tree of version data is altered
 * where needed, wrapped in a PE image and written to a temporary folder. The resulting path goes
 * to the command and also into the expected text, since the report repeats the path it was given.
 */
#include "VersionCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "NamedFolder.h"
#include "VersionFixtures.h"

using namespace VersionFixtures;

namespace {

struct Result {
    int code;
    std::string out;
    std::string err;
};

Result RunVersion(const std::vector<std::string>& files) {
    std::ostringstream out, err;
    int code = RunVersionCommand(files, out, err);
    return {code, out.str(), err.str()};
}

TEST(VersionCommand, PrintsEachFilesBlockAndSaysWhichHaveNone) {
    TTempFolder folder;
    TVersionResourceInfo info = StandardInfo();
    info.Strings.emplace_back("SpecialBuild", "hotfix 7");
    const std::string service = folder.Write("service.exe", MakePeImage(Resource(info)).Bytes);

    TVersionNode bare = MakeVersionTree(StandardInfo());
    // The translation table is the last child of the tree, so removing the last child removes the
    // table and leaves the strings in place.
    bare.Children.pop_back();  // no translation table
    bare.Value[0] = 0;         // fixed information without signature: still read
    const std::string odd =
        folder.Write("odd.dll", MakePeImage(Resource(bare), TPeKind::Pe32).Bytes);
    const std::string plain =
        folder.Write("plain.exe", MakePeImage(std::vector<TPeVersionEntry>{}).Bytes);
    const std::string missing = folder.Path() + "/missing.exe";

    // The two files without a block stand between two that have one, so the run must go on after
    // each. One such file is enough for exit 1, and its line goes to standard output, not to the
    // error stream.
    Result r = RunVersion({service, plain, missing, odd});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "file: " + service +
                         "\n"
                         "  valid: yes\n"
                         "  translation: 040904B0\n"
                         "  FileVersion: 2.1.0.345\n"
                         "  ProductVersion: 2.1\n"
                         "  SpecialBuild: hotfix 7\n"
                         "  file version numbers: 2.1.0.345\n"
                         "  product version numbers: 2.1.0.0\n" +
                         plain + ": no version block\n" + missing +
                         ": file not found\n"
                         "file: " +
                         odd +
                         "\n"
                         "  valid: yes\n"
                         "  translation:\n"
                         "  FileVersion: 2.1.0.345\n"
                         "  ProductVersion: 2.1.0.0\n"
                         "  SpecialBuild:\n"
                         "  file version numbers: 2.1.0.345\n"
                         "  product version numbers: 2.1.0.0\n");

    EXPECT_EQ(RunVersion({service, odd}).code, 0);
}

TEST(VersionCommand, AFileNamedBeyondAsciiIsFoundAndShownAsUtf8) {
    TNamedFolder folder;
    const std::vector<uint8_t> bytes = MakePeImage(Resource(StandardInfo())).Bytes;
    // Letters every Western and Central European code page holds, so the version API finds them.
    const std::string file =
        folder.Write(U8(u8"Grüße.exe"), std::string(bytes.begin(), bytes.end()));
    const Result r = RunVersion({file});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.rfind("file: " + file + "\n  valid: yes\n", 0), 0u) << r.out;
}

TEST(VersionCommand, NeedsAFile) {
    Result r = RunVersion({});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
}

}  // namespace
