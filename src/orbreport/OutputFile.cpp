/*
 * Replaces a named file with a finished text or sends the text to the given stream, and reports a
 * refusal or a failed write as one line on the error stream. The other two functions tell whether
 * output and input are one file, and word that refusal.
 */
#include "OutputFile.h"

#include <filesystem>
#include <ostream>

#include "FileReadAhead.h"
#include "FileSystem.h"
#include "HostPath.h"
#include "KvFileUtils.h"
#include "TextForms.h"

bool WriteOutputFile(const std::string& path, const std::string& text, std::ostream& out,
                     std::ostream& err, bool force) {
    if (path == "-") {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return true;
    }
    if (!force && IsReadOnlyFile(path)) {
        err << "orbreport: " << ShownFileName(path)
            << ": cannot replace the file (it is read-only; --force replaces it)\n";
        return false;
    }
    const TFileReplaceResult result = WriteFileReplacing(path, text);
    if (result) return true;
    err << "orbreport: " << ShownFileName(path) << ": cannot "
        << (result.Failed == TFileReplaceResult::Replace ? "replace" : "write") << " the file ("
        << SystemReason(result.Error) << ")\n";
    return false;
}

bool IsSameFile(const std::string& output, const std::string& input) {
    // Given an error code, equivalent() does not throw for a missing file but returns false, so an
    // output that does not exist yet counts as another file.
    std::error_code ignored;
    return std::filesystem::equivalent(SystemPath(output), SystemPath(input), ignored);
}

void SayOutputIsInput(const std::string& output, const std::string& input, std::ostream& err) {
    err << "orbreport: " << ShownFileName(output) << ": is the input " << ShownFileName(input)
        << "; give another output\n";
}
