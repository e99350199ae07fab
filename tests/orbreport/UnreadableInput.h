#pragma once
// Every orbreport command that reads a file, given one it cannot read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportFolder.h"

// What the reading of Path gives: its reason in full, or only that it is one when the system
// words it (a missing file, a file that may not be read).
struct UnreadableInput {
    std::string path;
    std::string reason;
    // A folder is a legitimate input of summary and dashboard.
    bool isFolder = false;
};

// Commands of one input file refuse Input as a usage error naming the file and the reason;
// commands of many files give it a row with that reason and go on, exit 1. Nothing hangs.
inline void ExpectEveryCommandRefuses(const UnreadableInput& input) {
    const std::string refusal =
        "cannot read the file (" + input.reason + (input.reason.empty() ? "" : ")");
    const auto expectRefusal = [&](const std::string& text, const std::string& prefix) {
        EXPECT_EQ(text.rfind(prefix + refusal, 0), 0u) << text;
        EXPECT_TRUE(text.ends_with(")\n")) << text;
    };
    struct Single {
        std::vector<std::string> args;
        std::string prefix;
    } singles[] = {
        {{"check", input.path}, "orbreport: " + input.path + ": "},
        {{"format", input.path}, "orbreport: " + input.path + ": "},
        {{"html", input.path}, "orbreport: " + input.path + ": "},
        {{"collect", "--domains", "none", "--rid", "ABCDE", "--body-file", input.path},
         "orbreport: collect: --body-file " + input.path + ": "},
    };
    for (const Single& c : singles) {
        SCOPED_TRACE(c.args[0] + " " + input.path);
        const CliResult r = RunCommand(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        expectRefusal(r.err, c.prefix);
    }
    if (input.isFolder) return;

    const CliResult summary = RunCommand({"summary", "--format", "csv", input.path});
    EXPECT_EQ(summary.code, 1) << summary.err;
    EXPECT_NE(summary.out.find(refusal), std::string::npos) << summary.out;
    TempFolder out;
    const CliResult dashboard = RunCommand({"dashboard", input.path, "-o", out / "index.html"});
    EXPECT_EQ(dashboard.code, 1) << dashboard.err;
    EXPECT_NE(ReadWholeFile(out / "index.html").find(refusal), std::string::npos);
}
