/*
 * Checks how text is percent-encoded and how targets are handed to the desktop. A scoped opener
 * stands in for the real one and notes each target with its owner window. The main window handle
 * is shared state, set before the calls and put back to 0 after them.
 */
#include "uOrbUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWindow.h"
#include "ShellOpen.h"

TEST(UrlEncode, KeepsAsciiLettersAndDigitsAndEncodesEveryOtherByte) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // The text holding a NUL has an explicit length, since a plain literal would end there: "a\0b"
    // with length 3 must give a%00b.
    const Case cases[] = {
        {"", ""},
        {"AbC09", "AbC09"},
        {"a b+c", "a%20b%2Bc"},
        {"Paste report here (press Ctrl+V): ",
         "Paste%20report%20here%20%28press%20Ctrl%2BV%29%3A%20"},
        {"-._~%", "%2D%2E%5F%7E%25"},  // no byte is spared, "%" included
        {"%20", "%2520"},              // inserted text is not looked at again
        {std::string("\x80\xB3\xE9\xFF", 4), "%80%B3%E9%FF"},
        {std::string("a\0b", 3), "a%00b"},
        {"zZ/9:@\r\n", "zZ%2F9%3A%40%0D%0A"},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.text;
}

TEST(ShellOpen, OpensTheTargetOwnedByTheMainWindowAndIgnoresAFailure) {
    SetMainWindowHandle(0x42);
    std::vector<std::pair<std::string, TWindowHandle>> opened;
    {
        TShellOpenerOverride use([&opened](const std::string& target, TWindowHandle owner) {
            opened.emplace_back(target, owner);
            // Reports a failed start with code 2, which must not come out of ShellOpen as an
            // exception.
            return TShellOpenResult{false, 2, "The system cannot find the file specified."};
        });
        EXPECT_NO_THROW(ShellOpen("mailto:bugs@x.example?subject=Orbanel,RID=1A2B3&body=x"));
        EXPECT_NO_THROW(ShellOpen("/no/such/rid_1A2B3.xml"));
    }
    SetMainWindowHandle(0);
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, TWindowHandle>>{
                          {"mailto:bugs@x.example?subject=Orbanel,RID=1A2B3&body=x", 0x42},
                          {"/no/such/rid_1A2B3.xml", 0x42}}));
}
