/*
 * Checks two start-up steps of the program. The first test runs InitBugNoteUnits with both cipher
 * slots emptied, then seals and reopens a text through the installed routines. The second has
 * CreateBugNoteForms fill an application under a fake back end and compares its components with
 * the expected order.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "Application.h"
#include "BugNoteApp.h"
#include "KvSecUtils.h"
#include "FakeBackEnd.h"
#include "udLangDict.h"
#include "udMainBugNote.h"
#include "ufMainBugNote.h"

namespace {

// Empties the cipher slots for one test and puts the previous routines back afterwards.
class BugNoteUnitsTest : public ::testing::Test {
protected:
    // The slots are read in the initialiser list, before the body empties them; otherwise the
    // destructor would have nothing to restore.
    BugNoteUnitsTest() : encrypt_(EncryptProcSlot()), decrypt_(DecryptProcSlot()) {
        SetEncryptProc(nullptr);
        SetDecryptProc(nullptr);
    }
    ~BugNoteUnitsTest() override {
        SetEncryptProc(encrypt_);
        SetDecryptProc(decrypt_);
    }

private:
    TStringCipherProc encrypt_;
    TStringCipherProc decrypt_;
};

TEST_F(BugNoteUnitsTest, FillTheCipherSlotsSoThatBuiltInTextsDecipher) {
    InitBugNoteUnits();
    const std::string key = "KEY123456";
    const std::string text = "https://example.org/support";
    const std::string sealed = EncryptProc(key, text);
    EXPECT_NE(sealed, text);
    EXPECT_EQ(DecryptProc(key, sealed), text);
}

TEST(BugNoteStartUp, CreatesLanguageModuleThenBuilderThenTheWizardAsMainWindow) {
    TFakeBackEndScope fake;
    TApplication app;
    TfrmMainBugReporter& window = CreateBugNoteForms(app);

    struct TExpected {
        const char* Name;
        const std::type_info& Class;
    };
    const TExpected expected[] = {
        {"dmLangDict", typeid(TdmLangDict)},
        {"dmMainBugNote", typeid(TdmMainBugNote)},
        {"frmMainBugReporter", typeid(TfrmMainBugReporter)},
    };
    // Stops the test on a wrong count, so that the loop does not ask for components that are
    // absent.
    ASSERT_EQ(app.ComponentCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TComponent* component = app.Components(i);
        EXPECT_EQ(component->Name(), expected[i].Name);
        EXPECT_EQ(typeid(*component), expected[i].Class);
    }
    EXPECT_EQ(app.MainForm(), &window);
}

}  // namespace
