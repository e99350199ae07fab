/*
 * Translates a message into the recipient list and attachment of the mail hand-off, and the
 * outcome back into a bool or an exception. The size check and the send both go through
 * HandOffMessage, so the body that is measured is built the same way as the one that is sent.
 */
#include "uMAPIClient.h"

#include <utility>

#include "KvErrors.h"
#include "KvGenUtils.h"
#include "MailHandOff.h"

// Both kinds of slash count, whichever comes last: "C:\tmp/rid_1.xml" gives "rid_1.xml". A path
// without a separator comes back whole, and one that ends in a separator gives an empty text.
std::string LastPathComponent(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

namespace {

TMailHandOffMessage HandOffMessage(const TSMAPIMessage& message) {
    TMailHandOffMessage result;
    // Holds pointers into Message, so no address is copied until it is known to be used. The order
    // here is the order of the recipients: To, Cc, Bcc.
    const std::pair<const std::string*, TMailRecipientClass> recipients[] = {
        {&message.ToAddress, TMailRecipientClass::To},
        {&message.CcAddress, TMailRecipientClass::Cc},
        {&message.BccAddress, TMailRecipientClass::Bcc},
    };
    // Each field becomes at most one recipient, taken as it stands; a list of addresses in one
    // field is not split here.
    for (const auto& [name, recipientClass] : recipients)
        if (!name->empty()) result.Recipients.push_back({recipientClass, *name});
    result.Subject = message.Subject;
    result.Body = message.Body;
    // Path and name are set together or not at all, so a blank path leaves no half-filled
    // attachment.
    if (!IsEmptyStr(message.AttachmentPath)) {
        result.AttachmentPath = message.AttachmentPath;
        result.AttachmentName = LastPathComponent(message.AttachmentPath);
    }
    return result;
}

}  // namespace

bool SendMapiMail(const std::string& toAddress, const std::string& subject, const std::string& body,
                  bool showDialog) {
    TSMAPIMessage message;
    message.ToAddress = toAddress;
    message.Subject = subject;
    message.Body = body;
    return SendMapiMessage(message, showDialog);
}

bool MapiBodyFits(const TSMAPIMessage& message) {
    return HandOffCarriesBody(HandOffMessage(message));
}

bool SendMapiMessage(const TSMAPIMessage& message, bool showDialog) {
    // Cc, Bcc and the attachment are optional and are not tested. The test comes before the
    // hand-off, so false means that nothing was tried.
    if (message.ToAddress.empty() || message.Subject.empty() || message.Body.empty()) return false;
    switch (HandMailToMailProgram(HandOffMessage(message), showDialog)) {
        case TMailHandOffResult::HandedOver:
            return true;
        case TMailHandOffResult::LibraryMissing:
            throw EOrbMAPIError(kSMapiLoadFailed);
        case TMailHandOffResult::FunctionMissing:
            throw EOrbMAPIError(kSMapiFunctionNotFound);
        case TMailHandOffResult::CallFailed:
            break;
    }
    // Reached for CallFailed, and for a result the switch does not name, so no outcome passes for
    // success.
    throw EOrbMAPIError(kSMapiCallFailed);
}
