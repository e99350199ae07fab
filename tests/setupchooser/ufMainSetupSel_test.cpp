/*
 * Drives the installer chooser window through a fake back end: a test builds the window with a
 * made-up program path, clicks an option and Run as a user would, then checks what was opened or
 * shown. Two recorders stand in for the desktop's opener and the message box; each takes effect
 * when constructed, so a test declares it before the press it watches. The fixture holds the fake
 * back end and the application that the windows are created through. Other tests check the stored
 * components, the translated folder names and what a screen reader is told.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Application.h"
#include "FileSystem.h"
#include "KvDialogs.h"
#include "ShellOpen.h"
#include "FakeBackEnd.h"
#include "XlTranslator.h"
#include "udLangData.h"
#include "ufMainSetupSel.h"

namespace {

// Records what the window asks the desktop to open; every target opens.
struct TOpenedTargets {
    std::vector<std::string> Targets;
    // The handler captures this, so the recorder has to stay where it was built while the override
    // is in force.
    TShellOpenerOverride Override{[this](const std::string& target, TWindowHandle) {
        Targets.push_back(target);
        TShellOpenResult result;
        // Reporting success lets tests use installer paths that exist nowhere on the disk.
        result.Started = true;
        return result;
    }};
};

// Records the message boxes shown; every box is answered OK.
struct TShownMessages {
    std::vector<std::string> Texts;
    TShownMessages() {
        // Setting a handler returns the one before it, which the destructor puts back so that
        // later tests don't call into a dead recorder.
        previous_ = SetMessageBoxFunc([this](const std::string& text, const std::string&, unsigned) {
            Texts.push_back(text);
            return 1;
        });
    }
    ~TShownMessages() { SetMessageBoxFunc(previous_); }

private:
    TMessageBoxFunc previous_;
};

class SetupSelectorTest : public ::testing::Test {
protected:
    TfrmMain& MakeWindow(const std::string& exeName) {
        TfrmMain& form = app.CreateForm<TfrmMain>(exeName);
        form.Show();
        return form;
    }
    // Clicks the native radio button instead of setting ItemIndex, so the window learns of the
    // choice as it would from a user.
    void Choose(TfrmMain& form, int index) { fake->Click(FakeOf(form.rdSetupOption->Buttons(index))); }
    void PressRun(TfrmMain& form) { fake->Click(FakeOf(*form.btnRun)); }

    // Declared before the application: members are built in order and destroyed in reverse, so the
    // fake is there for the application's whole life.
    TFakeBackEndScope fake;
    TApplication app;
};

TEST_F(SetupSelectorTest, TheStoredWindowHoldsItsComponentsInDeclaredOrder) {
    TfrmMain& form = MakeWindow("/opt/setup/setupchooser");
    std::vector<std::string> names;
    for (int i = 0; i < form.ComponentCount(); ++i) names.push_back(form.Components(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Panel1", "rdSetupOption", "Panel2", "Bevel1",
                                               "labVer", "btnRun", "Button2", "XlCompTranslator1",
                                               "XlDictionary1", "XPManifest1"}));
    EXPECT_TRUE(form.Panel1 && form.rdSetupOption && form.Panel2 && form.Bevel1 && form.labVer &&
                form.btnRun && form.Button2 && form.XlCompTranslator1 && form.XlDictionary1);
    // Bevel1 and btnRun sit on Panel2, yet the form's own component list holds them too: owner and
    // visual parent are separate.
    EXPECT_EQ(form.Bevel1->ParentControl(), form.Panel2);
    EXPECT_EQ(form.btnRun->ParentControl(), form.Panel2);
    EXPECT_EQ(form.rdSetupOption->Items().Count(), 3);
}

TEST_F(SetupSelectorTest, RunIsEnabledOnceAnOptionIsChosen) {
    TfrmMain& form = MakeWindow("/opt/setup/setupchooser");
    EXPECT_EQ(form.rdSetupOption->ItemIndex(), -1);
    EXPECT_FALSE(form.btnRun->Enabled());
    // From -1 the choice goes to 2, 0 and 1, so each click is a real change, and index 0 is shown
    // to count as a choice.
    for (int index : {2, 0, 1}) {
        Choose(form, index);
        EXPECT_EQ(form.rdSetupOption->ItemIndex(), index);
        EXPECT_TRUE(form.btnRun->Enabled());
    }
    EXPECT_EQ(form.Caption(), "Orbanel Setup");
    // A prefix test: rfind from position 0 can match only at the start, which leaves the version
    // text after it open.
    EXPECT_EQ(form.labVer->Caption().rfind("Orbanel ", 0), 0u);
}

TEST_F(SetupSelectorTest, RunOpensTheChosenInstallerOrTheProgramsFolder) {
    struct Case {
        const char* exeName;
        int option;
        const char* opened;
    };
    // A program in the root folder must give "/Server/..." without a doubled slash. Option 2 opens
    // the folder itself, its trailing separator kept.
    const Case cases[] = {
        {"/setupchooser", 0, "/Server/OrbServInstall_1_2_EN.exe"},
        {"/setupchooser", 1, "/Client/OrbCliInstall_1_2_EN.exe"},
        {"/setupchooser", 2, "/"},
        {"/media/cd/orbanel/setupchooser", 0, "/media/cd/orbanel/Server/OrbServInstall_1_2_EN.exe"},
        {"/media/cd/orbanel/setupchooser", 1, "/media/cd/orbanel/Client/OrbCliInstall_1_2_EN.exe"},
        {"/media/cd/orbanel/setupchooser", 2, "/media/cd/orbanel/"},
    };
    // The same paths with the system's separators.
    auto native = [](std::string path) {
        std::replace(path.begin(), path.end(), '/', PathDelimiter());
        return path;
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the comparison also proves that one press opens exactly
        // one target.
        TOpenedTargets opened;
        TfrmMain& form = MakeWindow(native(c.exeName));
        Choose(form, c.option);
        PressRun(form);
        EXPECT_EQ(opened.Targets, std::vector<std::string>{native(c.opened)})
            << c.exeName << " " << c.option;
        delete &form;
    }
}

// No opener override here: the real opener has to fail for the error to appear.
TEST_F(SetupSelectorTest, AMissingInstallerShowsTheSystemsNotFoundErrorAndTheWindowStays) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orb_setup_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Server");
    // Only the server installer exists, so choosing option 1, the client, must fail on its own
    // path.
    std::ofstream(folder / "Server" / "OrbServInstall_1_2_EN.exe") << "installer";
    TShownMessages messages;
    TfrmMain& form = MakeWindow((folder / "setupchooser").string());
    Choose(form, 1);
    PressRun(form);
    // Stops the test here if no box was shown, since Texts[0] is read below.
    ASSERT_EQ(messages.Texts.size(), 1u);
    // The installer's folder is missing too: Windows names that "path not found" (3).
#ifdef _WIN32
    constexpr int kNotFound = 3;
#else
    // ENOENT, which stands for a missing file and a missing folder alike.
    constexpr int kNotFound = 2;
#endif
    EXPECT_EQ(messages.Texts[0], "System Error.  Code: " + std::to_string(kNotFound) + ".\r\n" +
                                     SystemErrorText(kNotFound));
    // The failure leaves the window usable, so another option can be tried.
    EXPECT_TRUE(form.Showing());
    EXPECT_TRUE(form.btnRun->Enabled());
    std::filesystem::remove_all(folder);
}

TEST_F(SetupSelectorTest, InstallerFoldersFollowTheLoadedLanguageWhileTheWindowKeepsItsTexts) {
    TOpenedTargets opened;
    const std::string separator(1, PathDelimiter());
    TfrmMain& form = MakeWindow(separator + "setup" + separator + "setupchooser");
    TdmLangData& polish = app.CreateForm<TdmLangData>();
    form.XlDictionary1->SetLangID("PL");
    form.XlDictionary1->SetLangData(polish.KvStrHolder1->StrData());
    form.XlDictionary1->Load();
    // Called directly, without choosing an option or pressing Run. Only the folder names are
    // translated ("Server" to "Serwer"); the file names keep their _EN ending.
    form.InstallServer();
    form.InstallClient();
    const std::string setup = separator + "setup" + separator;
    EXPECT_EQ(opened.Targets,
              (std::vector<std::string>{setup + "Serwer" + separator + "OrbServInstall_1_2_EN.exe",
                                        setup + "Klient" + separator + "OrbCliInstall_1_2_EN.exe"}));
    EXPECT_EQ(form.btnRun->Caption(), "Run");
    EXPECT_EQ(form.rdSetupOption->Caption(), "Please select install option");
}

}  // namespace

// Outside the unnamed namespace, but the fixture is still visible within the same source file.
TEST_F(SetupSelectorTest, TheOptionsAndButtonsAreNamedByTheirCaptions) {
    TfrmMain& form = MakeWindow("/opt/setup/setupchooser");
    EXPECT_EQ(FakeOf(*form.rdSetupOption).AccessibleName, "Please select install option");
    EXPECT_EQ(FakeOf(form.rdSetupOption->Buttons(1)).AccessibleName, "Install Orbanel Client");
    EXPECT_EQ(FakeOf(*form.btnRun).AccessibleName, "Run");
    EXPECT_EQ(FakeOf(*form.Button2).AccessibleName, "Cancel");
    EXPECT_EQ(FakeOf(form).AccessibleName, "Orbanel Setup");
    // A dialog, whose option group a screen reader names as it enters it.
    EXPECT_EQ(FakeOf(form).AccessibleRole, TNativeRole::Dialog);
    EXPECT_EQ(FakeOf(*form.rdSetupOption).AccessibleRole, TNativeRole::Group);
    EXPECT_EQ(FakeOf(*form.btnRun).AccessibleRole, TNativeRole::Default);
}
