// Simple MAPI: MAPISendMail from MAPI32.DLL, loaded for the one call.

#include "MailHandOff.h"

#include <windows.h>

// After the system header, which it needs.
#include <mapi.h>

#include "DynamicLibrary.h"

namespace {

using TSendMailProc = ULONG(WINAPI*)(LHANDLE session, ULONG_PTR uiParam, lpMapiMessage message,
                                     FLAGS flags, ULONG reserved);

// A text the call may write to, as the structures want non-constant pointers.
std::vector<char> Buffer(const std::string& text) {
    std::vector<char> buffer(text.begin(), text.end());
    // The range copy brings no terminator, so it is added here. An empty text still gives one
    // byte, and data() then points to a valid empty string.
    buffer.push_back('\0');
    return buffer;
}

// The address a recipient named by an address carries as well: "SMTP:" and the address, as mail
// programs that go by the address alone want it; none for a name the mail program resolves.
std::string SmtpAddressOf(const std::string& name) {
    if (name.find('@') == std::string::npos) return {};
    if (name.size() > 5 && _strnicmp(name.c_str(), "SMTP:", 5) == 0) return name;
    return "SMTP:" + name;
}

}  // namespace

TMailHandOffResult SystemMailHandOff(const TMailHandOffMessage& message, bool showDialog,
                                     TWindowHandle parent) {
    std::vector<std::vector<char>> names, addresses;
    names.reserve(message.Recipients.size());
    addresses.reserve(message.Recipients.size());
    std::vector<MapiRecipDesc> recipients(message.Recipients.size());
    for (std::size_t i = 0; i < message.Recipients.size(); ++i) {
        names.push_back(Buffer(message.Recipients[i].Name));
        recipients[i] = MapiRecipDesc{};
        recipients[i].ulRecipClass = static_cast<ULONG>(message.Recipients[i].Class);
        recipients[i].lpszName = names.back().data();
        if (const std::string address = SmtpAddressOf(message.Recipients[i].Name); !address.empty()) {
            addresses.push_back(Buffer(address));
            recipients[i].lpszAddress = addresses.back().data();
        }
    }

    std::vector<char> attachmentPath = Buffer(message.AttachmentPath);
    std::vector<char> attachmentName = Buffer(message.AttachmentName);
    MapiFileDesc attachment{};
    attachment.nPosition = static_cast<ULONG>(-1);
    attachment.lpszPathName = attachmentPath.data();
    attachment.lpszFileName = attachmentName.data();
    const bool attached = !message.AttachmentPath.empty();

    std::vector<char> subject = Buffer(message.Subject);
    std::vector<char> body = Buffer(message.Body);
    MapiMessage mapiMessage{};
    mapiMessage.lpszSubject = subject.data();
    mapiMessage.lpszNoteText = body.data();
    mapiMessage.nRecipCount = static_cast<ULONG>(recipients.size());
    mapiMessage.lpRecips = recipients.empty() ? nullptr : recipients.data();
    mapiMessage.nFileCount = attached ? 1 : 0;
    mapiMessage.lpFiles = attached ? &attachment : nullptr;

    const auto library = LibraryLoader().Load(kMapiLibrary);
    if (!library) return TMailHandOffResult::LibraryMissing;
    const auto send = SymbolAs<TSendMailProc>(*library, kMapiSendMailEntry);
    if (!send) return TMailHandOffResult::FunctionMissing;
    const FLAGS flags = showDialog ? (kMapiLogonUI | kMapiNewSession | kMapiDialog) : 0;
    const ULONG result = send(0, static_cast<ULONG_PTR>(parent), &mapiMessage, flags, 0);
    return result == SUCCESS_SUCCESS ? TMailHandOffResult::HandedOver
                                     : TMailHandOffResult::CallFailed;
}

bool HandOffCarriesBody(const TMailHandOffMessage& /*message*/) {
    return true;
}
