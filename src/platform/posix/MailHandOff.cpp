// The desktop's mail opener, xdg-email. Its exit status tells whether the mail program took the
// message; a missing xdg-email means there is no mail interface.

#include "MailHandOff.h"

#include <cerrno>

#include "ChildProcess.h"
#include "WineText.h"

namespace {

constexpr const char* kMailOpener = "xdg-email";

const char* OptionOf(TMailRecipientClass recipientClass) {
    switch (recipientClass) {
        case TMailRecipientClass::Cc:
            return "--cc";
        case TMailRecipientClass::Bcc:
            return "--bcc";
        default:
            return nullptr;
    }
}

}  // namespace

TMailHandOffResult SystemMailHandOff(const TMailHandOffMessage& message, bool /*showDialog*/,
                                     TWindowHandle /*parent*/) {
    // A recipient or attachment that starts with a dash would be read as one of the opener's
    // options; no address or absolute path does.
    for (const TMailRecipient& recipient : message.Recipients)
        if (recipient.Name.starts_with('-')) return TMailHandOffResult::CallFailed;
    if (message.AttachmentPath.starts_with('-')) return TMailHandOffResult::CallFailed;

    std::vector<std::string> arguments{kMailOpener, "--utf8"};
    std::vector<std::string> to;
    for (const TMailRecipient& recipient : message.Recipients) {
        const std::string name = WineText::Utf8FromAnsi(recipient.Name);
        if (const char* option = OptionOf(recipient.Class)) {
            arguments.push_back(option);
            arguments.push_back(name);
        } else {
            to.push_back(name);
        }
    }
    arguments.push_back("--subject");
    arguments.push_back(WineText::Utf8FromAnsi(message.Subject));
    arguments.push_back("--body");
    arguments.push_back(WineText::Utf8FromAnsi(message.Body));
    if (!message.AttachmentPath.empty()) {
        arguments.push_back("--attach");
        arguments.push_back(message.AttachmentPath);
    }
    arguments.insert(arguments.end(), to.begin(), to.end());

    int error = 0;
    const pid_t process = hostinfo::StartProgram(arguments, error);
    if (process < 0) {
        return error == ENOENT || error == EACCES ? TMailHandOffResult::LibraryMissing
                                                  : TMailHandOffResult::CallFailed;
    }
    return hostinfo::WaitForProgram(process) == 0 ? TMailHandOffResult::HandedOver
                                                  : TMailHandOffResult::CallFailed;
}
