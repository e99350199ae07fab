/*
 * Exercises TApplication as the owner of forms and modules, as the global application object, as
 * the place where uncaught errors end up and as the driver of a replaceable message loop. The
 * component classes log their construction in one shared list, which survives from test to test,
 * so a test that compares it has to clear it first. Message boxes and the message loop are
 * replaced by recorders that answer at once, so no test waits for a user.
 */
#include "Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ComponentClasses.h"
#include "DataModule.h"
#include "DefinitionReader.h"
#include "KvDialogs.h"

namespace {

// A function-local static, built on the first call, lets constructors log without being handed a
// journal.
std::vector<std::string>& Created() {
    static std::vector<std::string> created;
    return created;
}

// The form base the window layer registers; here only its name matters.
class TCustomForm : public TComponent {
    ORB_CLASS_INFO();

public:
    // Logged by the base constructor, so a derived form such as TTestForm adds exactly one "form"
    // entry.
    explicit TCustomForm(TComponent* owner) : TComponent(owner) { Created().push_back("form"); }
};

ORB_DEFINE_COMPONENT(TCustomForm, &TComponent::StaticClassInfo()) {}

class TTestForm : public TCustomForm {
    ORB_CLASS_INFO();

public:
    explicit TTestForm(TComponent* owner) : TCustomForm(owner) {}
};

ORB_DEFINE_COMPONENT(TTestForm, &TCustomForm::StaticClassInfo()) {}

class TTestModule : public TDataModule {
    ORB_CLASS_INFO();

public:
    // A data module is a component but not a TCustomForm, which lets the tests tell the two kinds
    // apart.
    explicit TTestModule(TComponent* owner) : TDataModule(owner) { Created().push_back("module"); }
};

ORB_DEFINE_COMPONENT(TTestModule, &TDataModule::StaticClassInfo()) {}

// A form built from its definition that is handed a module it works with and a value only it
// may own.
class TFormWithArguments : public TCustomForm {
    ORB_CLASS_INFO();

public:
    // The module is kept by reference and must outlive the form. The note is move-only, so it can
    // arrive only if each step on the way forwards it instead of copying.
    TFormWithArguments(TComponent* owner, TTestModule& module, std::unique_ptr<std::string> note)
        : TCustomForm(owner), module_(module), note_(std::move(note)) {
        // Runs in the constructor body, when the object already has its final class and its
        // members are set. The text gives it the name frmArguments and Tag 7.
        ReadComponentDefinition(*this, "object frmArguments: TFormWithArguments\n  Tag = 7\nend\n");
    }
    TTestModule& Module() const { return module_; }
    const std::string& Note() const { return *note_; }

private:
    TTestModule& module_;
    std::unique_ptr<std::string> note_;
};

ORB_DEFINE_COMPONENT(TFormWithArguments, &TCustomForm::StaticClassInfo()) {}

// Answers every message box and keeps what it was asked.
class BoxRecorder {
public:
    BoxRecorder() {
        // The installed function captures this, so the recorder must stay in place until its
        // destructor puts the previous function back.
        previous_ = SetMessageBoxFunc(
            [this](const std::string& text, const std::string& caption, unsigned flags) {
                boxes.push_back({text, caption, flags});
                return kIdOk;
            });
    }
    ~BoxRecorder() { SetMessageBoxFunc(previous_); }

    struct Box {
        std::string text, caption;
        unsigned flags;
    };
    std::vector<Box> boxes;

private:
    TMessageBoxFunc previous_;
};

// A message loop that records its use and quits at once.
class TRecordingLoop : public TMessageLoop {
public:
    explicit TRecordingLoop(std::vector<std::string>& log) : log_(log) {}
    void Run(TApplication& application) override {
        // Logged before Terminate, so "run" comes first whenever the quit call arrives.
        log_.push_back("run");
        application.Terminate();
    }
    void Quit(TApplication&) override { log_.push_back("quit"); }

private:
    std::vector<std::string>& log_;
};

}  // namespace

TEST(TApplication, CreatesFormsInOrderAndTheFirstFormBecomesTheMainForm) {
    Created().clear();
    TApplication app;
    TTestModule& module = app.CreateForm<TTestModule>();
    // Creating a module leaves the main form unset; the form created next takes the role, and the
    // second form does not replace it.
    EXPECT_EQ(app.MainForm(), nullptr);
    TTestForm& main = app.CreateForm<TTestForm>();
    app.CreateForm<TTestForm>();
    EXPECT_EQ(Created(), (std::vector<std::string>{"module", "form", "form"}));
    ASSERT_EQ(app.ComponentCount(), 3);
    EXPECT_EQ(app.Components(0), &module);
    EXPECT_EQ(app.MainForm(), &main);
    EXPECT_TRUE(IsCustomForm(main));
    EXPECT_FALSE(IsCustomForm(module));
    // A second form is still alive here, yet it does not move up: the main form becomes null.
    app.FreeComponent(main);
    EXPECT_EQ(app.MainForm(), nullptr);
}

TEST(TApplication, CreateFormPassesItsArgumentsToTheConstructor) {
    TApplication app;
    TTestModule& module = app.CreateForm<TTestModule>();
    // CreateForm supplies the application as the owner argument and forwards the rest after it.
    TFormWithArguments& form =
        app.CreateForm<TFormWithArguments>(module, std::make_unique<std::string>("handed in"));
    EXPECT_EQ(&form.Module(), &module);
    EXPECT_EQ(form.Note(), "handed in");
    EXPECT_EQ(form.Name(), "frmArguments");
    EXPECT_EQ(form.Tag, 7);
    EXPECT_EQ(form.Owner(), &app);
    EXPECT_EQ(app.MainForm(), &form);
}

TEST(TApplication, TheFirstLiveApplicationIsTheApplicationObject) {
    EXPECT_EQ(Application(), nullptr);
    {
        TApplication first;
        EXPECT_EQ(Application(), &first);
        {
            // A later application neither takes over while the first lives nor disturbs it when
            // destroyed.
            TApplication second;
            EXPECT_EQ(Application(), &first);
        }
        EXPECT_EQ(Application(), &first);
    }
    EXPECT_EQ(Application(), nullptr);
}

TEST(TApplication, UncaughtErrorsShowTheirMessageInABoxTitledWithTheApplicationTitle) {
    BoxRecorder recorder;
    TApplication app;
    app.SetTitle("Orbanel Setup");
    bool after = false;
    // CallGuarded returns false when the call threw and the error was handled, true when it ran to
    // its end.
    EXPECT_FALSE(app.CallGuarded([] { throw EOSError("System Error.  Code: 2."); }));
    EXPECT_TRUE(app.CallGuarded([&] { after = true; }));
    EXPECT_TRUE(after);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "System Error.  Code: 2.");
    EXPECT_EQ(recorder.boxes[0].caption, "Orbanel Setup");
    EXPECT_EQ(recorder.boxes[0].flags, kMbOk | kMbIconError);

    // Abort stays silent: the count goes from 1 to 2 only through the runtime_error, which is
    // shown although it is a plain standard exception.
    app.CallGuarded([] { Abort(); });
    app.HandleException(std::runtime_error("not one of ours"));
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[1].text, "not one of ours");

    std::string seen;
    // An assigned OnException takes the place of the box, so the count stays at 2.
    app.OnException = [&](TObject* sender, const std::exception& e) {
        EXPECT_EQ(sender, &app);
        seen = e.what();
    };
    app.HandleException(Exception("handled elsewhere"));
    EXPECT_EQ(seen, "handled elsewhere");
    EXPECT_EQ(recorder.boxes.size(), 2u);
}

TEST(TApplication, WithoutATitleItIsTheProgramsFileName) {
    TApplication app;
    EXPECT_FALSE(app.ExeName().empty());
    // The stem drops directory and extension, so a program file named setup.exe would give the
    // title "setup".
    EXPECT_EQ(app.Title(), std::filesystem::path(app.ExeName()).stem().string());
}

TEST(TApplication, RunUsesTheInstalledMessageLoopUntilTerminated) {
    TApplication app;
    app.Run();  // no loop: nothing to wait for
    EXPECT_FALSE(app.Terminated());

    std::vector<std::string> log;
    // SetMessageLoop takes ownership of the new loop and returns the previous one, here null
    // because none was installed.
    EXPECT_EQ(app.SetMessageLoop(std::make_unique<TRecordingLoop>(log)), nullptr);
    app.Run();
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(log, (std::vector<std::string>{"run", "quit"}));
    app.Run();  // terminated: the loop does not start again
    EXPECT_EQ(log.size(), 2u);
}
