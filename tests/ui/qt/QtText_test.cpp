// The one crossing of the Qt back end between 8-bit text in the code page in use and QString.

#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "AnsiCodePage.h"
#include "QtText.h"

namespace {

TEST(QtTextTest, TheSameBytesReadAsTheCodePageInUseSays) {
    struct TCase {
        int CodePage;
        std::string Bytes;
        QString Shown;
    };
    const TCase cases[] = {
        {1252, "caf\xE9 \x80", QString::fromUtf8("café €")},
        {1250, "\xB3\xF3\xBF", QString::fromUtf8("łóż")},
        {1252, "\xB3\xF3\xBF", QString::fromUtf8("³ó¿")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.CodePage);
        TAnsiCodePageOverride codePage(c.CodePage);
        EXPECT_EQ(ToQString(c.Bytes), c.Shown);
        EXPECT_EQ(FromQString(c.Shown), c.Bytes);
    }
}

TEST(QtTextTest, LettersTheCodePageLacksComeBackAsQuestionMarks) {
    TAnsiCodePageOverride western(1252);
    EXPECT_EQ(FromQString(QString::fromUtf8("Ж ł 字 ok")), "? ? ? ok");
}

}  // namespace
