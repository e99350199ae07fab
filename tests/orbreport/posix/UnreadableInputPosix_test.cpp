// Inputs only a POSIX system makes easily: a FIFO, a device, a file its owner may not read.

#include <sys/stat.h>
#include <unistd.h>

#include "UnreadableInput.h"

namespace {

TEST(UnreadableInput, AFifoOrADeviceIsRefusedWithoutWaitingOnIt) {
    TempFolder folder;
    const std::string fifo = folder / "report.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ExpectEveryCommandRefuses({fifo, "it is not a regular file"});
    ExpectEveryCommandRefuses({"/dev/null", "it is not a regular file"});
}

TEST(UnreadableInput, AFileThatMayNotBeReadIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempFolder folder;
    const std::string locked = folder.Write("locked.xml", SystemMadeReport());
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    ExpectEveryCommandRefuses({locked, ""});
}

}  // namespace
