// The Simple MAPI hand-off against a stand-in MAPI32.DLL that records what it is given.

#include "MailHandOff.h"

#include <gtest/gtest.h>
#include <windows.h>

// After the system header, which it needs.
#include <mapi.h>

#include <optional>

#include "DynamicLibrary.h"

namespace {

// Holds copies of the strings, so the checks can read them after the call has returned and the
// sender's buffers are gone. The optional address keeps a null pointer apart from an empty string.
struct TRecordedRecipient {
    ULONG Class;
    std::string Name;
    std::optional<std::string> Address;  // none: no address given
    ULONG EntryIdSize;
};

struct TRecordedCall {
    ULONG_PTR Parent = 0;
    FLAGS Flags = 0;
    std::string Subject;
    std::string Body;
    std::vector<TRecordedRecipient> Recipients;
    ULONG FileCount = 0;
    bool FilesAbsent = true;
    ULONG Position = 0;
    std::string PathName;
    std::string FileName;
    bool OriginatorAbsent = false;
};

// The recorder is a plain function without a context argument, so it passes its record out and
// takes its result in through these two globals. They outlive a single test, so a test sets answer
// before it sends.
std::optional<TRecordedCall> lastCall;
ULONG answer = SUCCESS_SUCCESS;

// Copies the message into lastCall and returns answer. Subject, body and recipient names are read
// without a null check, so the sender has to fill them in.
ULONG WINAPI RecordingSendMail(LHANDLE session, ULONG_PTR parent, lpMapiMessage message,
                               FLAGS flags, ULONG reserved) {
    TRecordedCall call;
    call.Parent = parent;
    call.Flags = flags;
    call.Subject = message->lpszSubject;
    call.Body = message->lpszNoteText;
    // One flag covers three conditions: no originator, no session handle and a zero reserved
    // argument. Any of them failing turns it false.
    call.OriginatorAbsent = message->lpOriginator == nullptr && session == 0 && reserved == 0;
    for (ULONG i = 0; i < message->nRecipCount; ++i) {
        const MapiRecipDesc& r = message->lpRecips[i];
        call.Recipients.push_back(
            {r.ulRecipClass, r.lpszName,
             r.lpszAddress ? std::optional<std::string>(r.lpszAddress) : std::nullopt, r.ulEIDSize});
    }
    call.FileCount = message->nFileCount;
    call.FilesAbsent = message->lpFiles == nullptr;
    // File details are read for exactly one attachment. With none the array pointer may be null,
    // which FilesAbsent records separately from the count.
    if (message->nFileCount == 1) {
        call.Position = message->lpFiles[0].nPosition;
        call.PathName = message->lpFiles[0].lpszPathName;
        call.FileName = message->lpFiles[0].lpszFileName;
    }
    lastCall = call;
    return answer;
}

// Offers the recorder under the send function's name, or no function at all, which is how a
// library that loads but lacks the entry is played.
class TStandInMapi final : public TDynamicLibrary {
public:
    explicit TStandInMapi(bool withSend) : withSend_(withSend) {}
    void* Symbol(const std::string& name) const override {
        return withSend_ && name == kMapiSendMailEntry ? reinterpret_cast<void*>(RecordingSendMail)
                                                       : nullptr;
    }

private:
    bool withSend_;
};

// Decides how far a hand-off gets: Missing gives no library, WithoutSend a library without the
// send function, and Complete one that records. A requested name is noted even when the load then
// fails.
class TStandInLoader final : public TDynamicLibraryLoader {
public:
    enum class TMode { Missing, WithoutSend, Complete };
    explicit TStandInLoader(TMode mode) : mode_(mode) {}
    std::unique_ptr<TDynamicLibrary> Load(const std::string& name) override {
        loaded.push_back(name);
        if (mode_ == TMode::Missing) return nullptr;
        return std::make_unique<TStandInMapi>(mode_ == TMode::Complete);
    }
    std::vector<std::string> loaded;

private:
    TMode mode_;
};

// Has one To and one Bcc recipient, so that a mix-up of recipient classes or of their order shows
// up in the record.
TMailHandOffMessage Message() {
    TMailHandOffMessage message;
    message.Recipients = {{TMailRecipientClass::To, "bugs@x.example"},
                          {TMailRecipientClass::Bcc, "copy@x.example"}};
    message.Subject = "Orbanel,RID=AB12";
    message.Body = "<?xml version=\"1.0\"?>";
    return message;
}

}  // namespace

TEST(MailHandOff, MessageReachesMapiAsBuilt) {
    TStandInLoader loader(TStandInLoader::TMode::Complete);
    // Declared after the loader and so destroyed before it: the override ends while the loader it
    // was given still exists.
    TLibraryLoaderOverride use(loader);
    answer = SUCCESS_SUCCESS;
    // Clears what an earlier test recorded, so that the checks below cannot pass on an old call.
    lastCall.reset();
    ASSERT_EQ(SystemMailHandOff(Message(), true, 0x1234), TMailHandOffResult::HandedOver);
    EXPECT_EQ(loader.loaded, std::vector<std::string>{"MAPI32.DLL"});
    ASSERT_TRUE(lastCall.has_value());
    EXPECT_EQ(lastCall->Parent, 0x1234u);
    // The second argument of the hand-off decides the flags: true gives 11 here, false gives 0 in
    // the attachment test.
    EXPECT_EQ(lastCall->Flags, 11u);
    EXPECT_EQ(lastCall->Subject, "Orbanel,RID=AB12");
    EXPECT_EQ(lastCall->Body, "<?xml version=\"1.0\"?>");
    EXPECT_TRUE(lastCall->OriginatorAbsent);
    ASSERT_EQ(lastCall->Recipients.size(), 2u);
    // To arrives as class 1 and Bcc as class 3.
    EXPECT_EQ(lastCall->Recipients[0].Class, 1u);
    EXPECT_EQ(lastCall->Recipients[0].Name, "bugs@x.example");
    // The address gets the "SMTP:" prefix while the name above stays as the caller wrote it.
    EXPECT_EQ(lastCall->Recipients[0].Address, "SMTP:bugs@x.example");
    EXPECT_EQ(lastCall->Recipients[1].Class, 3u);
    EXPECT_EQ(lastCall->Recipients[1].Address, "SMTP:copy@x.example");
    EXPECT_EQ(lastCall->Recipients[1].EntryIdSize, 0u);
    EXPECT_EQ(lastCall->FileCount, 0u);
    EXPECT_TRUE(lastCall->FilesAbsent);
}

// Mail programs that go by the address alone (Wine's hand-off to a mailto: link among them) get
// it from the SMTP address; a name the mail program resolves itself goes without one.
TEST(MailHandOff, RecipientsNamedByAnAddressCarryItsSmtpAddress) {
    TStandInLoader loader(TStandInLoader::TMode::Complete);
    TLibraryLoaderOverride use(loader);
    answer = SUCCESS_SUCCESS;
    const struct {
        const char* Name;
        std::optional<std::string> Address;
    } cases[] = {
        {"bugs@x.example", "SMTP:bugs@x.example"},
        {"SMTP:bugs@x.example", "SMTP:bugs@x.example"},
        {"smtp:bugs@x.example", "smtp:bugs@x.example"},
        {"Orbanel Support", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMailHandOffMessage message = Message();
        message.Recipients = {{TMailRecipientClass::To, c.Name}};
        ASSERT_EQ(SystemMailHandOff(message, false, 0), TMailHandOffResult::HandedOver);
        ASSERT_EQ(lastCall->Recipients.size(), 1u);
        EXPECT_EQ(lastCall->Recipients[0].Name, c.Name);
        EXPECT_EQ(lastCall->Recipients[0].Address, c.Address);
    }
}

TEST(MailHandOff, AttachmentAndSilentSend) {
    TStandInLoader loader(TStandInLoader::TMode::Complete);
    TLibraryLoaderOverride use(loader);
    answer = SUCCESS_SUCCESS;
    TMailHandOffMessage message = Message();
    message.AttachmentPath = "C:\\reports\\rid_AB12.xml";
    message.AttachmentName = "rid_AB12.xml";
    ASSERT_EQ(SystemMailHandOff(message, false, 0), TMailHandOffResult::HandedOver);
    EXPECT_EQ(lastCall->Flags, 0u);
    EXPECT_EQ(lastCall->FileCount, 1u);
    // This is -1 as a ULONG, by which Simple MAPI marks an attachment without a position in the
    // body text.
    EXPECT_EQ(lastCall->Position, 0xFFFFFFFFu);
    EXPECT_EQ(lastCall->PathName, "C:\\reports\\rid_AB12.xml");
    EXPECT_EQ(lastCall->FileName, "rid_AB12.xml");
}

// Each outcome gets a scope of its own, so that one loader override has ended before the next
// begins.
TEST(MailHandOff, OutcomesOfAMissingLibraryFunctionOrFailedCall) {
    {
        TStandInLoader loader(TStandInLoader::TMode::Missing);
        TLibraryLoaderOverride use(loader);
        EXPECT_EQ(SystemMailHandOff(Message(), true, 0), TMailHandOffResult::LibraryMissing);
    }
    {
        TStandInLoader loader(TStandInLoader::TMode::WithoutSend);
        TLibraryLoaderOverride use(loader);
        EXPECT_EQ(SystemMailHandOff(Message(), true, 0), TMailHandOffResult::FunctionMissing);
    }
    {
        TStandInLoader loader(TStandInLoader::TMode::Complete);
        TLibraryLoaderOverride use(loader);
        // A user who closes the mail window is reported like any other failed call; there is no
        // separate outcome for it here.
        answer = MAPI_USER_ABORT;
        EXPECT_EQ(SystemMailHandOff(Message(), true, 0), TMailHandOffResult::CallFailed);
        // Restores the shared answer, so that a later test does not inherit the abort.
        answer = SUCCESS_SUCCESS;
    }
}

TEST(MailHandOff, SystemLoaderFindsTheSystemsMapiLibrary) {
    const auto library = SystemLibraryLoader().Load(kMapiLibrary);
    ASSERT_TRUE(library);
    EXPECT_NE(library->Symbol(kMapiSendMailEntry), nullptr);
}
