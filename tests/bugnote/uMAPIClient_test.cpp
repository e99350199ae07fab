/*
 * Checks how SendMapiMessage and its shorter form SendMapiMail turn a request into a mail
 * hand-off. The fixture replaces the hand-off with a recorder, so no mail program runs: a test
 * fills a request, sends it, and then reads the recorded calls or the raised error. The recorder
 * answers with the fixture's result, read at the time of the call, so a test sets it before
 * sending.
 */
#include "uMAPIClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvErrors.h"
#include "MailHandOff.h"
#include "MainWindow.h"

namespace {

using C = TMailRecipientClass;

// The arguments of one hand-off. Message is a copy, so it can still be read after the send has
// returned.
struct THandOff {
    TMailHandOffMessage Message;
    bool ShowDialog = false;
    TWindowHandle Parent = 0;
};

// Records every hand-off and answers with Result.
class MapiClientTest : public ::testing::Test {
protected:
    // The recorder captures this and uses calls and result. Since use_ is declared after both, it
    // is set up last and destroyed first, and the recorder does not outlive what it writes to.
    MapiClientTest()
        : use_([this](const TMailHandOffMessage& message, bool showDialog, TWindowHandle parent) {
              calls.push_back({message, showDialog, parent});
              return result;
          }) {}

    static TSMAPIMessage Complete() {
        TSMAPIMessage message;
        message.ToAddress = "bugs@x.example";
        message.Subject = "Orbanel,RID=1A2B3";
        message.Body = "<?xml version=\"1.0\"?>";
        return message;
    }

    std::vector<THandOff> calls;
    TMailHandOffResult result = TMailHandOffResult::HandedOver;

private:
    TMailHandOffOverride use_;
};

// Reduces the recipients to class and name pairs in hand-off order, so that one comparison covers
// number, order, class and name.
std::vector<std::pair<C, std::string>> Recipients(const TMailHandOffMessage& message) {
    std::vector<std::pair<C, std::string>> recipients;
    for (const TMailRecipient& r : message.Recipients) recipients.emplace_back(r.Class, r.Name);
    return recipients;
}

}  // namespace

TEST_F(MapiClientTest, AnEmptyRequiredFieldIsRefusedBeforeAnythingIsHandedOver) {
    result = TMailHandOffResult::LibraryMissing;  // would raise if it were reached
    // The pointer to member blanks one field per round while the other two keep their values from
    // Complete, so a refusal can come from that field alone.
    for (std::string TSMAPIMessage::*field :
         {&TSMAPIMessage::ToAddress, &TSMAPIMessage::Subject, &TSMAPIMessage::Body}) {
        TSMAPIMessage message = Complete();
        message.*field = "";
        EXPECT_FALSE(SendMapiMessage(message, true));
    }
    EXPECT_FALSE(SendMapiMail("bugs@x.example", "subject", "", true));
    EXPECT_FALSE(SendMapiMail("", "subject", "body", true));
    EXPECT_TRUE(calls.empty());
}

TEST_F(MapiClientTest, RecipientsAreNumberedToCcBccCountingOnlyTheGivenOnes) {
    struct Case {
        std::string cc, bcc;
        std::vector<std::pair<C, std::string>> expected;
    };
    const Case cases[] = {
        {"", "", {{C::To, "bugs@x.example"}}},
        {"", "Support Desk", {{C::To, "bugs@x.example"}, {C::Bcc, "Support Desk"}}},
        {"c@x", "b@x", {{C::To, "bugs@x.example"}, {C::Cc, "c@x"}, {C::Bcc, "b@x"}}},
        {" ", "", {{C::To, "bugs@x.example"}, {C::Cc, " "}}},  // only an empty field is absent
    };
    for (const Case& c : cases) {
        calls.clear();
        TSMAPIMessage message = Complete();
        // The originator is set in each round but appears in no expected list: the sender must not
        // be counted as a recipient.
        message.Originator = "me@x.example";
        message.CcAddress = c.cc;
        message.BccAddress = c.bcc;
        ASSERT_TRUE(SendMapiMessage(message, true));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(Recipients(calls[0].Message), c.expected) << c.cc << "|" << c.bcc;
    }
}

TEST_F(MapiClientTest, SubjectBodyDialogFlagAndMainWindowGoAlong) {
    SetMainWindowHandle(0x1F);
    const bool sent = SendMapiMail("bugs@x.example", "Orbanel,RID=1A2B3", "line 1\r\nline 2", true);
    SendMapiMail("bugs@x.example", "s", "b", false);
    // Reset before the checks, so that a fatal failure below cannot leave the handle set for later
    // tests.
    SetMainWindowHandle(0);
    EXPECT_TRUE(sent);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(Recipients(calls[0].Message),
              (std::vector<std::pair<C, std::string>>{{C::To, "bugs@x.example"}}));
    EXPECT_EQ(calls[0].Message.Subject, "Orbanel,RID=1A2B3");
    EXPECT_EQ(calls[0].Message.Body, "line 1\r\nline 2");
    EXPECT_TRUE(calls[0].Message.AttachmentPath.empty());
    EXPECT_TRUE(calls[0].ShowDialog);
    EXPECT_EQ(calls[0].Parent, 0x1Fu);
    EXPECT_FALSE(calls[1].ShowDialog);
}

TEST_F(MapiClientTest, AttachmentCarriesTheLastPathComponentAndABlankPathMeansNone) {
    struct Case {
        std::string path;
        std::string attachedPath, name;
    };
    // Both slash kinds separate components. A path ending in one, such as C:\reports\, has an
    // empty last component, yet the path itself is still passed on. Spaces, tabs and line breaks
    // alone count as no attachment, unlike the Cc field above, where a single space is a
    // recipient.
    const Case cases[] = {
        {"C:\\reports\\rid_1A2B3.xml", "C:\\reports\\rid_1A2B3.xml", "rid_1A2B3.xml"},
        {"/home/u/reports/rid_1A2B3.xml", "/home/u/reports/rid_1A2B3.xml", "rid_1A2B3.xml"},
        {"rid_1A2B3.xml", "rid_1A2B3.xml", "rid_1A2B3.xml"},
        {"C:\\reports\\", "C:\\reports\\", ""},
        {"   ", "", ""},
        {" \t\r\n", "", ""},
    };
    for (const Case& c : cases) {
        calls.clear();
        TSMAPIMessage message = Complete();
        message.AttachmentPath = c.path;
        ASSERT_TRUE(SendMapiMessage(message, true));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].Message.AttachmentPath, c.attachedPath) << c.path;
        EXPECT_EQ(calls[0].Message.AttachmentName, c.name) << c.path;
    }
}

TEST_F(MapiClientTest, EachFailedHandOffRaisesItsOwnMapiError) {
    struct Case {
        TMailHandOffResult outcome;
        std::string message;
    };
    const Case cases[] = {
        {TMailHandOffResult::LibraryMissing, "MAPI DLL load failed (not found?)"},
        {TMailHandOffResult::FunctionMissing, "MAPI function not found"},
        {TMailHandOffResult::CallFailed, "MAPI function call failed"},
    };
    for (const Case& c : cases) {
        // The recorder returns this value on the next hand-off, which makes the send raise.
        // ADD_FAILURE is reached when nothing was raised; an exception of another type leaves the
        // loop and fails the test.
        result = c.outcome;
        try {
            SendMapiMail("bugs@x.example", "subject", "body", true);
            ADD_FAILURE() << "nothing raised for " << c.message;
        } catch (const EOrbMAPIError& e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(e.ClassName(), "EOrbMAPIError");
        }
    }
}
