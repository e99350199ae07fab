/*
 * Turns the arguments of collect into options, has TdmMainBugNote fill a report from them, and
 * writes the report's document to a file or to standard output. The parsing helpers throw
 * UsageError for a value they do not know, and RunCollectCommand turns that into one message and
 * exit code 2 before anything is collected. Personal details, when they are to be hidden, are
 * replaced in the report object after it is built and before it is saved as text.
 */
#include "CollectCommand.h"

#include <iostream>
#include <iterator>
#include <optional>

#include "AnsiCodePage.h"
#include "CommandLineText.h"
#include "ExitCodes.h"
#include "FileReadAhead.h"
#include "KeptReports.h"
#include "OutputFile.h"
#include "PersonalDetails.h"
#include "TextForms.h"
#include "TextScan.h"
#include "udMainBugNote.h"

namespace {

// The initial values are the defaults of the command: an option that is not given leaves its field
// as set here. rid and output are optional so that an absent option differs from an empty value.
struct CollectOptions {
    TEnvirDomains domains = (1u << kDomainCount) - 1;
    TFeedbackType type = fdtSmallError;
    TBugFlags flags = BugFlag(bfRepeatable);
    std::string subject;
    std::string body;
    std::optional<std::string> rid;
    std::optional<std::string> output;
    bool hidePersonal = false;
    bool force = false;
};

class UsageError {
public:
    explicit UsageError(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// Turns a comma-separated list into a mask with one bit per domain, the bit number being the index
// DomainNameOf knows the name by. A name at index 3 adds 8; naming it twice changes nothing. "all"
// and "none" count only as the whole list, not as one name in it.
TEnvirDomains ParseDomains(const std::string& list) {
    if (list == "all") return (1u << kDomainCount) - 1;
    if (list == "none" || list.empty()) return 0;
    TEnvirDomains domains = 0;
    for (const auto& name : SplitText(list, ',')) {
        int bit = 0;
        while (bit < kDomainCount && name != DomainNameOf(bit)) ++bit;
        if (bit == kDomainCount) throw UsageError("unknown domain \"" + name + "\"");
        domains |= static_cast<TEnvirDomains>(1u << bit);
    }
    return domains;
}

TFeedbackType ParseType(const std::string& name) {
    const auto& names = FeedbackTypeInfo().EnumNames;
    // The position in EnumNames is the enum's value, so the cast relies on both having the same
    // order. Case matters in the comparison.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<TFeedbackType>(i);
    throw UsageError("unknown report type \"" + name + "\"");
}

TBugFlags ParseFlags(const std::string& list) {
    if (list == "none" || list.empty()) return 0;
    const auto& names = BugFlagTypeInfo().EnumNames;
    TBugFlags flags = 0;
    for (const auto& name : SplitText(list, ',')) {
        std::size_t i = 0;
        while (i < names.size() && names[i] != name) ++i;
        // The search ran past the last name, so no flag matches; an empty name between two commas
        // ends here too unless the enum has one.
        if (i == names.size()) throw UsageError("unknown bug flag \"" + name + "\"");
        flags |= static_cast<TBugFlags>(1u << i);
    }
    return flags;
}

// The description with each of its lines followed by CR LF.
std::string BodyLines(const std::string& text) {
    std::string body;
    std::size_t i = 0, start = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            body.append(text, start, i - start).append("\r\n");
            // CR LF is one break: for "a\r\nb" the LF is skipped, start becomes 3, and the result
            // is "a\r\nb\r\n". A lone CR or LF is a break of its own, so empty lines stay.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    // Only a last line without a break is left over; for "a\n" start equals the size and no extra
    // line is added.
    if (start < text.size()) body.append(text, start, std::string::npos).append("\r\n");
    return body;
}

std::string ReadBody(const std::string& source, std::istream& in) {
    if (source == "-")
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    TFileText file = ReadFileText(source);
    if (!file.Error.empty()) throw UsageError("--body-file " + source + ": " + file.Error);
    return std::move(file.Text);
}

CollectOptions ParseOptions(const std::vector<std::string>& args, std::istream& in) {
    CollectOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--hide-personal") {
            options.hidePersonal = true;
            continue;
        }
        if (option == "--force") {
            options.force = true;
            continue;
        }
        std::string value;
        // Only the first "=" splits, so --subject=a=b gives the value "a=b". Without one, the next
        // argument is the value, even if it begins with "--". A repeated option replaces the
        // earlier value.
        auto eq = option.find('=');
        std::string name = option.substr(0, eq);
        if (eq != std::string::npos) {
            value = option.substr(eq + 1);
        } else if (name.rfind("--", 0) == 0) {
            if (i + 1 >= args.size()) throw UsageError("option " + name + " needs a value");
            value = args[++i];
        }
        if (name == "--domains") options.domains = ParseDomains(value);
        else if (name == "--type") options.type = ParseType(value);
        else if (name == "--flags") options.flags = ParseFlags(value);
        else if (name == "--subject") options.subject = CodePageTextOf(value);
        else if (name == "--body-file")
            options.body = BodyLines(CodePageTextOf(ReadBody(value, in)));
        else if (name == "--rid") options.rid = value;
        else if (name == "--output") options.output = value;
        else if (name == "--hide-personal" || name == "--force")
            throw UsageError(name + " takes no value");
        else throw UsageError("unknown option \"" + option + "\"");
    }
    return options;
}

// The user's and computer's names and the home folder replaced as the wizard's check box does.
void HidePersonalDetails(TFeedbackReport& report, std::ostream& err) {
    const TPersonalSalt salt = LoadPersonalSalt(ProductSettingsFolder());
    // A salt that could not be kept is no reason to stop: salt.Value still serves this run, and
    // the user is warned.
    if (!salt.Kept())
        err << "orbreport: collect: cannot keep the salt of the personal tokens"
            << (salt.FileName.empty() ? std::string() : " in " + salt.FileName) << " ("
            << salt.Error.message() << "); the tokens of this run match no other run\n";
    TPersonalDetailsFilter(CurrentPersonalDetails(), salt.Value).Apply(report);
}

}  // namespace

int RunCollectCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err) {
    CollectOptions options;
    try {
        // Must exist before ParseOptions converts the subject and body, since the note is made
        // from what it has gathered by then. The note is a warning only and leaves the exit code
        // alone.
        TUnkeptCharacters unkept;
        options = ParseOptions(args, in);
        const std::string note = UnkeptCharactersNote(unkept.Characters(), AnsiCodePage());
        if (!note.empty()) err << "orbreport: collect: " << note << "\n";
    } catch (const UsageError& e) {
        err << "orbreport: collect: " << TerminalText(e.Message()) << "\n";
        return ecUsage;
    }
    TdmMainBugNote builder(nullptr);
    TFeedbackReport report;
    std::string rid = options.rid ? *options.rid : builder.NewReportID();
    builder.BuildReport(rid, options.domains, options.type, options.subject, options.body,
                        options.flags, report);
    if (options.hidePersonal) HidePersonalDetails(report, err);
    std::string text = report.SaveToText();
    return WriteOutputFile(options.output.value_or("-"), text, out, err, options.force) ? ecOk
                                                                                      : ecUsage;
}
