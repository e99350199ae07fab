#pragma once
// One e-mail message handed to the user's mail program through Simple MAPI.

#include <string>

// Messages of the EOrbMAPIError raised when the hand-off fails.
inline constexpr const char* kSMapiLoadFailed = "MAPI DLL load failed (not found?)";
inline constexpr const char* kSMapiFunctionNotFound = "MAPI function not found";
inline constexpr const char* kSMapiCallFailed = "MAPI function call failed";

struct TSMAPIMessage {
    std::string Originator;  // not passed on: the mail program sends in the user's own name
    std::string ToAddress;   // each recipient an address or a name the mail program resolves
    std::string CcAddress;
    std::string BccAddress;
    std::string Subject;
    std::string Body;
    std::string AttachmentPath;  // the full path of one file to attach; blank for none
};

// Sends a message with only To, Subject and Body; see SendMapiMessage.
bool SendMapiMail(const std::string& toAddress, const std::string& subject, const std::string& body,
                  bool showDialog);

// Hands Message to the mail program, which shows it first when ShowDialog is set. False, with
// nothing loaded, when ToAddress, Subject or Body is empty; true when the mail program took it;
// EOrbMAPIError when there is no mail interface, it lacks its send function, or the send failed
// or was cancelled.
bool SendMapiMessage(const TSMAPIMessage& message, bool showDialog);

// Whether the mail interface carries Message's body whole; a longer body never reaches the mail
// program and is better sent as an attachment.
bool MapiBodyFits(const TSMAPIMessage& message);

// The part of Path after its last folder separator.
std::string LastPathComponent(const std::string& path);
