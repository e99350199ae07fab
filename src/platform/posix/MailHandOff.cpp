// The desktop's mail opener, xdg-email. Its exit status tells whether the mail program took the
// message; a missing xdg-email means there is no mail interface.

#include "MailHandOff.h"

#include <cerrno>

#include "ChildProcess.h"
#include "MailOpener.h"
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

// Text with every CR LF and lone CR made LF: the opener ends each line of the link's body with
// CR LF itself, so a CR of ours would be doubled.
std::string WithLineFeeds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            result += text[i];
            continue;
        }
        result += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return result;
}

std::string BodyText(const TMailHandOffMessage& message) {
    return WineText::Utf8FromAnsi(WithLineFeeds(message.Body));
}

bool KeptAsItIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '@' || c == '.' || c == '-' || c == '\\' || c == '/';
}

// The length of Text percent-encoded as the opener encodes it: lines joined by "%0D%0A", the
// line ends at the end dropped, letters, digits and "@.-\/" as they are, every other byte "%XX".
std::size_t EncodedLength(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    std::size_t length = 0;
    for (const char c : text)
        length += c == '\n' ? 6 : KeptAsItIs(static_cast<unsigned char>(c)) ? 1 : 3;
    return length;
}

}  // namespace

namespace hostinfo {

std::size_t MailtoLinkLength(const TMailHandOffMessage& message) {
    // "mailto:", "?", and "to=", "cc=", "subject=", "body=", "attach=" with their "&".
    std::size_t length = 8;
    for (const TMailRecipient& recipient : message.Recipients)
        length += 4 + EncodedLength(WineText::Utf8FromAnsi(recipient.Name));
    length += 9 + EncodedLength(WineText::Utf8FromAnsi(message.Subject));
    length += 6 + EncodedLength(BodyText(message));
    if (!message.AttachmentPath.empty()) length += 8 + EncodedLength(message.AttachmentPath);
    return length;
}

TMailHandOffResult HandMailToOpener(const TMailHandOffMessage& message,
                                    std::chrono::milliseconds wait) {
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
    arguments.push_back(BodyText(message));
    if (!message.AttachmentPath.empty()) {
        arguments.push_back("--attach");
        arguments.push_back(message.AttachmentPath);
    }
    arguments.insert(arguments.end(), to.begin(), to.end());

    int error = 0;
    const pid_t process = StartProgram(arguments, error);
    if (process < 0) {
        return error == ENOENT || error == EACCES ? TMailHandOffResult::LibraryMissing
                                                  : TMailHandOffResult::CallFailed;
    }
    const std::optional<int> status = WaitForProgramWithin(process, wait);
    if (!status) {
        DetachProgram(process);
        return TMailHandOffResult::HandedOver;
    }
    return *status == 0 ? TMailHandOffResult::HandedOver : TMailHandOffResult::CallFailed;
}

}  // namespace hostinfo

bool HandOffCarriesBody(const TMailHandOffMessage& message) {
    return hostinfo::MailtoLinkLength(message) <= hostinfo::kMaxMailtoLink;
}

TMailHandOffResult SystemMailHandOff(const TMailHandOffMessage& message, bool /*showDialog*/,
                                     TWindowHandle /*parent*/) {
    return hostinfo::HandMailToOpener(message, hostinfo::kMailOpenerWait);
}
