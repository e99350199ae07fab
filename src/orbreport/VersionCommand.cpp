/*
 * Prints the version block of each named file as labelled lines and turns the outcomes into one
 * exit code. RunVersionCommand calls ShowFile per file, which first checks that the file can be
 * located, then that it has a block, and only then prints the values through Line.
 */
#include "VersionCommand.h"

#include <ostream>

#include "ExitCodes.h"
#include "FileSystem.h"
#include "KvErrors.h"
#include "KvVerInf.h"
#include "TextForms.h"

namespace {

// "  Label: Value", without a trailing blank when Value is empty.
void Line(std::ostream& out, const char* label, const std::string& value) {
    out << "  " << label << ':';
    // The texts come from the file, which may hold anything.
    if (!value.empty()) out << ' ' << TerminalText(value);
    out << '\n';
}

// Takes the getter as a member pointer so that file and product numbers share one handler: an
// EKvIntError becomes "none" and the remaining lines still print, while other exceptions pass
// through.
std::string Numbers(const TKvVersionInfo& info, TKvVersionNumbers (TKvVersionInfo::*get)() const) {
    try {
        return FormatVersionNumbers((info.*get)());
    } catch (const EKvIntError&) {
        return "none";
    }
}

// Prints one file; false when it has no readable version block.
bool ShowFile(const std::string& name, std::ostream& out) {
    const std::string shown = ShownFileName(name);
    // The lookup and the reader get this converted name; messages use the shown form, made from
    // the original.
    const std::string fileName = CodePageFileName(name);
    if (LocateVersionFile(fileName).empty()) {
        out << shown << ": file not found\n";
        return false;
    }
    std::unique_ptr<TKvVersionInfo> info = CreateVersionInfo(fileName);
    if (info->BlockSize() == 0) {
        out << shown << ": no version block\n";
        return false;
    }
    out << "file: " << shown << '\n';
    Line(out, "valid", info->Valid() ? "yes" : "no");
    Line(out, "translation", info->GetTranslation());
    Line(out, "FileVersion", info->GetFileVersion());
    Line(out, "ProductVersion", info->GetProductVersion());
    Line(out, "SpecialBuild", info->GetSpecialBuild());
    Line(out, "file version numbers", Numbers(*info, &TKvVersionInfo::GetFileVersionNumbers));
    Line(out, "product version numbers", Numbers(*info, &TKvVersionInfo::GetProductVersionNumbers));
    // A block that is not valid is still printed in full, but counts as a failure.
    return info->Valid();
}

}  // namespace

int RunVersionCommand(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    if (files.empty()) {
        err << "orbreport: version needs at least one FILE\n";
        return ecUsage;
    }
    bool all = true;
    // ShowFile stands left of &&, so it runs for later files even after one has failed.
    for (const std::string& name : files) all = ShowFile(name, out) && all;
    return all ? ecOk : ecRefused;
}
