// The save dialog: its options as stored in a definition, the replacement that answers it in
// tests, and the options it gives Qt's file dialog.

#include "Dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "ComponentClasses.h"
#include "ComponentErrors.h"
#include "DataModule.h"
#include "TestApp.h"

namespace {

// A data module that can hold save dialogs, so that their options are read through the same
// definition reader as in a program.
class TdmDialogs : public TDataModule {
    ORB_CLASS_INFO();

public:
    explicit TdmDialogs(TComponent* owner) : TDataModule(owner) {
        UseComponentClasses<TSaveDialog>();
    }
    void Build(std::string_view definition) { CreateFromDefinition(definition); }
    TSaveDialog& Dialog(const std::string& name) {
        // The name must be that of a dialog in the loaded definition; the result is dereferenced
        // without a check.
        return *static_cast<TSaveDialog*>(FindComponent(name));
    }
};

ORB_DEFINE_COMPONENT(TdmDialogs, &TDataModule::StaticClassInfo()) {}

// Wraps the given objects in a module. The text must end with a line break, because the closing
// end follows directly.
std::unique_ptr<TdmDialogs> Load(const std::string& dialogs) {
    auto module = std::make_unique<TdmDialogs>(nullptr);
    module->Build("object dmDialogs: TdmDialogs\n" + dialogs + "end\n");
    return module;
}

// The options a dialog has when its definition does not mention them.
constexpr uint32_t kDefaultOptions = OpenOption(ofHideReadOnly) | OpenOption(ofEnableSizing);

}  // namespace

TEST(SaveDialog, OptionsAreReadFromTheDefinitionAsASet) {
    auto module = Load(R"(  object sdSaveReport: TSaveDialog
    DefaultExt = 'xml'
    Filter = 'XML files (*.xml)|*.xml|All files (*.*)|*.*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofPathMustExist, ofEnableSizing]
    Title = 'Save report'
  end
  object sdNone: TSaveDialog
    Options = []
  end
  object sdLast: TSaveDialog
    Options = [ofForceShowHidden, ofReadOnly]
  end
  object sdDefault: TSaveDialog
  end
)");
    const TSaveDialog& report = module->Dialog("sdSaveReport");
    EXPECT_EQ(report.Options, OpenOption(ofOverwritePrompt) | OpenOption(ofHideReadOnly) |
                                  OpenOption(ofPathMustExist) | OpenOption(ofEnableSizing));
    EXPECT_TRUE(report.HasOption(ofPathMustExist));
    EXPECT_FALSE(report.HasOption(ofFileMustExist));
    // An empty set is a value of its own and clears the defaults, unlike a missing Options line,
    // which keeps them.
    EXPECT_EQ(module->Dialog("sdNone").Options, 0u);
    // Each option takes the bit of its position in the list: ofReadOnly is bit 0 and
    // ofForceShowHidden bit 21. The order in which the definition names them does not matter.
    EXPECT_EQ(module->Dialog("sdLast").Options, (1u << 21) | 1u);
    EXPECT_EQ(module->Dialog("sdDefault").Options, kDefaultOptions);
}

TEST(SaveDialog, AnOptionNameOutsideTheListIsAReadError) {
    // The name is only the beginning of ofOverwritePrompt, so a partial match must not be
    // accepted.
    EXPECT_THROW(Load("  object sd: TSaveDialog\n    Options = [ofOverwrite]\n  end\n"),
                 EReadError);
}

TEST(SaveDialog, TheReplacementSeesTheDialogAndItsAnswerBecomesTheFileName) {
    TSaveDialog dialog(nullptr);
    dialog.Title = "Save report";
    dialog.DefaultExt = "xml";
    dialog.Filter = "XML files (*.xml)|*.xml";
    dialog.FileName = "rid_ABCDE";
    std::vector<std::string> seen;
    // The replacement stands in for the user: a returned name counts as chosen, and an empty
    // optional as cancelled.
    TSaveDialogOverride user([&](const TSaveDialog& asked) -> std::optional<std::string> {
        seen = {asked.Title, asked.DefaultExt, asked.FileName, asked.Filter};
        return "/tmp/reports/" + asked.FileName + ".xml";
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(seen, (std::vector<std::string>{"Save report", "xml", "rid_ABCDE",
                                              "XML files (*.xml)|*.xml"}));
    EXPECT_EQ(dialog.FileName, "/tmp/reports/rid_ABCDE.xml");
}

TEST(SaveDialog, CancellingKeepsTheFileNameAndTheOverrideEndsWithItsScope) {
    TSaveDialog dialog(nullptr);
    dialog.FileName = "rid_ABCDE";
    TSaveDialogOverride chooser([](const TSaveDialog&) { return std::optional<std::string>("a"); });
    {
        // The inner override hides the outer one until the block ends. After that the outer one
        // answers again, and Execute returns its "a".
        TSaveDialogOverride cancel([](const TSaveDialog&) { return std::optional<std::string>(); });
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(dialog.FileName, "rid_ABCDE");
    }
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "a");
}

// As the dialog completes what the user typed: only a last part without any extension.
TEST(SaveDialog, ANameWithoutExtensionGetsTheDefaultExtension) {
    struct Case {
        const char* defaultExt;
        const char* answer;
        const char* fileName;
    } const cases[] = {
        {"xml", "/tmp/rid_ABCDE", "/tmp/rid_ABCDE.xml"},
        {".xml", "rid_ABCDE", "rid_ABCDE.xml"},
        {"xml", "/tmp/report.txt", "/tmp/report.txt"},
        {"xml", "C:\\my.reports\\rid", "C:\\my.reports\\rid.xml"},
        {"xml", "/tmp/v1.2/rid", "/tmp/v1.2/rid.xml"},
        {"", "/tmp/rid", "/tmp/rid"},
    };
    for (const Case& c : cases) {
        TSaveDialog dialog(nullptr);
        dialog.DefaultExt = c.defaultExt;
        TSaveDialogOverride user(
            [&](const TSaveDialog&) { return std::optional<std::string>(c.answer); });
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.FileName, c.fileName) << c.answer;
    }
}

// Without a replacement Qt's own dialog opens; here it is looked at and answered from the event
// loop it runs.
TEST(SaveDialog, QtsDialogGetsTheOptionsItCanHonour) {
    TestApp();
    // A set of options and the two properties of Qt's dialog that must follow from it.
    struct Case {
        uint32_t options;
        bool confirmOverwrite;
        bool sizeGrip;
    } const cases[] = {
        {OpenOption(ofOverwritePrompt) | kDefaultOptions, true, true},
        {OpenOption(ofHideReadOnly), false, false},
    };
    for (const Case& c : cases) {
        TSaveDialog dialog(nullptr);
        dialog.Title = "Save report";
        dialog.Options = c.options;
        dialog.FileName = "rid_ABCDE";
        dialog.DefaultExt = "xml";
        const QString chosen = QDir::temp().filePath("rid_ABCDE.xml");
        bool looked = false;
        // Execute does not return before the dialog is closed, so the check is queued first and
        // runs inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            looked = true;
            EXPECT_EQ(shown->windowTitle(), "Save report");
            EXPECT_EQ(shown->acceptMode(), QFileDialog::AcceptSave);
            // Qt's option is the negative one, hence the inversion: ofOverwritePrompt set means
            // DontConfirmOverwrite is off.
            EXPECT_EQ(shown->testOption(QFileDialog::DontConfirmOverwrite), !c.confirmOverwrite);
            EXPECT_EQ(shown->isSizeGripEnabled(), c.sizeGrip);
            shown->selectFile(chosen);
            // QFileDialog makes accept protected, so it is called through the base class. The call
            // is virtual and still runs the file dialog's own version.
            static_cast<QDialog*>(shown)->accept();
        });
        EXPECT_TRUE(dialog.Execute());
        // Proves that the callback got as far as its checks, since a failed ASSERT only leaves the
        // lambda and not the test.
        EXPECT_TRUE(looked);
        EXPECT_EQ(dialog.FileName, chosen.toStdString());
    }
}

TEST(SaveDialog, QtsDialogStaysOpenOnAMissingFolderWhenThePathMustExist) {
    TestApp();
    TSaveDialog dialog(nullptr);
    dialog.Options = OpenOption(ofPathMustExist) | kDefaultOptions;
    const QString missing = QDir::temp().filePath("orb-no-such-folder/rid_ABCDE.xml");
    const QString chosen = QDir::temp().filePath("rid_ABCDE.xml");
    QString warning;
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        // The warning box blocks inside accept below, so the callback that reads and closes it
        // must be queued before accept is called.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            warning = box->text();
            box->accept();
        });
        shown->selectFile(missing);
        static_cast<QDialog*>(shown)->accept();
        // By now the warning has been closed. The refused path must have left the file dialog
        // open, so that the user can choose again.
        stayedOpen = shown->isVisible();
        shown->selectFile(chosen);
        // The second attempt names an existing folder and ends the dialog, which lets Execute
        // return true with this path.
        static_cast<QDialog*>(shown)->accept();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(warning.contains("Path does not exist")) << warning.toStdString();
    EXPECT_EQ(dialog.FileName, chosen.toStdString());
}
