// The message as the mail program receives it through the real xdg-email, and a mail opener that
// takes its time.

#include "posix/MailOpener.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "MailHandOff.h"
#include "ScopedEnv.h"
#include "StandInMailer.h"
#include "TempFolder.h"

namespace {

TMailHandOffMessage Message(const std::string& body) {
    TMailHandOffMessage message;
    message.Recipients = {{TMailRecipientClass::To, "bugs@x.example"}};
    message.Subject = "Orbanel,RID=AB12C";
    message.Body = body;
    return message;
}

// A report-like text of about Size bytes, CR LF after every line.
std::string ReportText(std::size_t size) {
    std::string text = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\r\n<TFeedbackReport>\r\n";
    for (int line = 0; text.size() < size; ++line)
        text += "  <Item>Line " + std::to_string(line) + " = a & b; 50% \"quoted\"</Item>\r\n";
    return text + "</TFeedbackReport>\r\n";
}

TEST(MailOpener, TheMailProgramGetsTheBodyLineForLine) {
    TStandInMailer mailer;
    const std::string report = ReportText(2000);
    struct Case {
        std::string body, received;
    };
    // The link carries CR LF between lines; its last line end cannot be carried.
    const Case cases[] = {
        {report, report.substr(0, report.size() - 2)},
        {"one\rtwo\nthree\r\n\r\n", "one\r\ntwo\r\nthree"},
        {"a\r\n\r\nb", "a\r\n\r\nb"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(SystemMailHandOff(Message(c.body), true, 0), TMailHandOffResult::HandedOver);
        EXPECT_EQ(mailer.Field("body"), c.received);
        EXPECT_EQ(mailer.Field("subject"), "Orbanel,RID=AB12C");
    }
}

TEST(MailOpener, BodiesUpToTheLimitReachTheMailProgramAndLongerOnesAreNotCarried) {
    TStandInMailer mailer;
    // Every '<' is encoded as three bytes: the worst case of a body near the limit.
    const std::size_t fixed = hostinfo::MailtoLinkLength(Message(""));
    const std::string largest((hostinfo::kMaxMailtoLink - fixed) / 3, '<');
    ASSERT_TRUE(HandOffCarriesBody(Message(largest)));
    ASSERT_EQ(SystemMailHandOff(Message(largest), true, 0), TMailHandOffResult::HandedOver);
    EXPECT_EQ(mailer.Field("body"), largest);
    EXPECT_FALSE(HandOffCarriesBody(Message(largest + "<")));
    struct Case {
        std::size_t size;
        bool carried;
    };
    for (const Case& c : {Case{20'000, true}, Case{200'000, false}, Case{1'000'000, false}})
        EXPECT_EQ(HandOffCarriesBody(Message(ReportText(c.size))), c.carried) << c.size;
    // The long body's report goes as an attachment beside a short body.
    TTempFolder folder("orb-attach-");
    const std::string report = folder.Path() + "/rid_AB12C.xml";
    std::ofstream(report, std::ios::binary) << ReportText(1'000'000);
    TMailHandOffMessage attached = Message("The report is attached.");
    attached.AttachmentPath = report;
    ASSERT_TRUE(HandOffCarriesBody(attached));
    ASSERT_EQ(SystemMailHandOff(attached, true, 0), TMailHandOffResult::HandedOver);
    EXPECT_EQ(mailer.Field("attach"), report);
    EXPECT_EQ(mailer.Field("body"), "The report is attached.");
}

TEST(MailOpener, AnOpenerStillRunningAfterTheWaitCountsAsDelivered) {
    TTempFolder folder("orb-slow-opener-");
    const std::string pidFile = folder.Path() + "/pid";
    const std::string script = folder.Path() + "/xdg-email";
    // Stays until it is ended, as an opener does whose mail program stays in the foreground.
    std::ofstream(script) << "#!/bin/sh\necho $$ > '" << pidFile << ".tmp'\nmv '" << pidFile
                          << ".tmp' '" << pidFile << "'\nexec sleep 600\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    TScopedEnv path("PATH", folder.Path() + ":/usr/bin:/bin");
    EXPECT_EQ(hostinfo::HandMailToOpener(Message("x"), std::chrono::milliseconds(50)),
              TMailHandOffResult::HandedOver);
    for (int i = 0; i < 500 && !std::filesystem::exists(pidFile); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    int pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, SIGTERM), 0);
    // One that answers within the wait is heard, failure included.
    std::ofstream(script, std::ios::trunc) << "#!/bin/sh\nexit 4\n";
    EXPECT_EQ(hostinfo::HandMailToOpener(Message("x"), hostinfo::kMailOpenerWait),
              TMailHandOffResult::CallFailed);
}

}  // namespace
