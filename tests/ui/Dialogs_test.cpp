// The save dialog: its options as stored in a definition, the replacement that answers it in
// tests, and the request it hands the back end's file dialog.

#include "Dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ComponentClasses.h"
#include "ComponentErrors.h"
#include "DataModule.h"
#include "FakeBackEnd.h"

namespace {

// A data module that starts empty and takes its dialogs from a definition text through Build, so
// the option tests go through the reading of stored properties instead of setting fields in code.
class TdmDialogs : public TDataModule {
    ORB_CLASS_INFO();

public:
    explicit TdmDialogs(TComponent* owner) : TDataModule(owner) {
        // Done in the constructor so that TSaveDialog is in place before Build reads a definition
        // that names it.
        UseComponentClasses<TSaveDialog>();
    }
    void Build(std::string_view definition) { CreateFromDefinition(definition); }
    // The name must be one the built definition gives to a TSaveDialog: the cast relies on the
    // caller for both.
    TSaveDialog& Dialog(const std::string& name) {
        return *static_cast<TSaveDialog*>(FindComponent(name));
    }
};

ORB_DEFINE_COMPONENT(TdmDialogs, &TDataModule::StaticClassInfo()) {}

// Wraps the given objects in a root of class TdmDialogs. The closing "end" is appended directly,
// so the text must finish with a line break. The returned module has to outlive the references
// taken from Dialog, and a read error leaves through this call.
std::unique_ptr<TdmDialogs> Load(const std::string& dialogs) {
    auto module = std::make_unique<TdmDialogs>(nullptr);
    module->Build("object dmDialogs: TdmDialogs\n" + dialogs + "end\n");
    return module;
}

// What a dialog holds when its definition has no Options line.
constexpr uint32_t kDefaultOptions = OpenOption(ofHideReadOnly) | OpenOption(ofEnableSizing);

}  // namespace

TEST(SaveDialog, OptionsAreReadFromTheDefinitionAsASet) {
    // An empty set and a missing line differ: sdNone ends with 0, while sdDefault keeps the two
    // options a new dialog starts with.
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
    EXPECT_EQ(module->Dialog("sdNone").Options, 0u);
    // Written as bit numbers so that a shifted option list would show: ofReadOnly is bit 0 and
    // ofForceShowHidden bit 21, together 2097153.
    EXPECT_EQ(module->Dialog("sdLast").Options, (1u << 21) | 1u);
    EXPECT_EQ(module->Dialog("sdDefault").Options, kDefaultOptions);
}

TEST(SaveDialog, AnOptionNameOutsideTheListIsAReadError) {
    // ofOverwrite is only the beginning of ofOverwritePrompt, so this also shows that a name must
    // match in full.
    EXPECT_THROW(Load("  object sd: TSaveDialog\n    Options = [ofOverwrite]\n  end\n"),
                 EReadError);
}

TEST(SaveDialog, TheReplacementSeesTheDialogAndItsAnswerBecomesTheFileName) {
    // No fake back end is set up, as the replacement gives the answer.
    TSaveDialog dialog(nullptr);
    dialog.Title = "Save report";
    dialog.DefaultExt = "xml";
    dialog.Filter = "XML files (*.xml)|*.xml";
    dialog.FileName = "rid_ABCDE";
    std::vector<std::string> seen;
    TSaveDialogOverride user([&](const TSaveDialog& asked) -> std::optional<std::string> {
        // Copies the texts while Execute is still running, because the answer then replaces
        // FileName.
        seen = {asked.Title, asked.DefaultExt, asked.FileName, asked.Filter};
        // The answer already ends in .xml, so the default extension adds nothing to it.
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
        // The inner replacement takes over from chooser while it lives; its empty optional stands
        // for Cancel, which makes Execute return false.
        TSaveDialogOverride cancel([](const TSaveDialog&) { return std::optional<std::string>(); });
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(dialog.FileName, "rid_ABCDE");
    }
    // The inner scope has ended, so chooser answers again. No DefaultExt is set, which is why the
    // name stays a plain "a".
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "a");
}

// As the dialog completes what the user typed: only a last part without any extension.
TEST(SaveDialog, ANameWithoutExtensionGetsTheDefaultExtension) {
    // A default extension stored with its dot still gives one dot, not two. Dots in folder names
    // do not count, after a slash or a backslash: the last part of /tmp/v1.2/rid is rid, so .xml
    // is added. An empty default extension adds not even a dot.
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

// Without a replacement the back end's dialog is asked: one entry per file type with its
// description and its patterns, the options it honours, and the chosen host path unchanged.
TEST(SaveDialog, TheBackEndsDialogGetsTheFileTypesAndTheOptionsItCanHonour) {
    // ofHideReadOnly alone leaves all five flags false, so it has no counterpart among them. In
    // the first case Sizable comes from the ofEnableSizing within kDefaultOptions.
    struct Case {
        uint32_t options;
        bool overwritePrompt, pathMustExist, sizable, showHidden, noDereferenceLinks;
    } const cases[] = {
        {OpenOption(ofOverwritePrompt) | OpenOption(ofPathMustExist) | kDefaultOptions, true,
         true, true, false, false},
        {OpenOption(ofHideReadOnly), false, false, false, false, false},
        {OpenOption(ofForceShowHidden) | OpenOption(ofNoDereferenceLinks), false, false, false,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // A new fake for each case starts with no recorded requests, so the count of one below
        // belongs to this Execute.
        TFakeBackEndScope fake;
        fake->SaveAnswer = [](const TSaveDialogRequest&) {
            return std::optional<std::string>("/tmp/my reports/rid_ABCDE.xml");
        };
        TSaveDialog dialog(nullptr);
        dialog.Title = "Save report";
        dialog.InitialDir = "/tmp";
        dialog.FileName = "rid_ABCDE";
        dialog.DefaultExt = "xml";
        dialog.Filter = "XML files (*.xml)|*.xml|All files (*.*)|*.*";
        dialog.FilterIndex = 2;
        dialog.Options = c.options;
        EXPECT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.FileName, "/tmp/my reports/rid_ABCDE.xml");
        ASSERT_EQ(fake->SaveRequests.size(), 1u);
        const TSaveDialogRequest& asked = fake->SaveRequests.front();
        EXPECT_EQ(asked.Title, "Save report");
        EXPECT_EQ(asked.InitialDir, "/tmp");
        EXPECT_EQ(asked.FileName, "rid_ABCDE");
        EXPECT_EQ(asked.DefaultExt, "xml");
        // The index is handed on as given, not turned into a position counted from zero.
        EXPECT_EQ(asked.FilterIndex, 2);
        // The four parts between the bars become two pairs, each a description followed by its
        // patterns.
        const std::vector<std::pair<std::string, std::string>> filters = {
            {"XML files (*.xml)", "*.xml"}, {"All files (*.*)", "*.*"}};
        EXPECT_EQ(asked.Filters, filters);
        EXPECT_EQ(asked.OverwritePrompt, c.overwritePrompt);
        EXPECT_EQ(asked.PathMustExist, c.pathMustExist);
        EXPECT_EQ(asked.Sizable, c.sizable);
        EXPECT_EQ(asked.ShowHidden, c.showHidden);
        EXPECT_EQ(asked.NoDereferenceLinks, c.noDereferenceLinks);
    }
}

TEST(SaveDialog, FiltersWithoutAPatternOrWithSeveralPatternsAreHandedOnAsWritten) {
    // An empty filter gives no entries, rather than one blank entry, and patterns joined by a
    // semicolon stay one text.
    struct Case {
        const char* filter;
        std::vector<std::pair<std::string, std::string>> filters;
    } const cases[] = {
        {"", {}},
        {"Reports|*.xml;*.txt", {{"Reports", "*.xml;*.txt"}}},
        // A description without its patterns is no file type.
        {"XML files (*.xml)|*.xml|Dangling", {{"XML files (*.xml)", "*.xml"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        TFakeBackEndScope fake;
        TSaveDialog dialog(nullptr);
        dialog.Filter = c.filter;
        // The result does not matter here; only the recorded request is examined.
        dialog.Execute();
        ASSERT_EQ(fake->SaveRequests.size(), 1u);
        EXPECT_EQ(fake->SaveRequests.front().Filters, c.filters);
    }
}

TEST(SaveDialog, CancelOrAnEmptyAnswerFromTheBackEndKeepsTheFileName) {
    // An empty text counts as cancelling just as a missing answer does, so it cannot wipe the name
    // set beforehand.
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        TFakeBackEndScope fake;
        fake->SaveAnswer = [&](const TSaveDialogRequest&) { return answer; };
        TSaveDialog dialog(nullptr);
        dialog.FileName = "rid_ABCDE";
        EXPECT_FALSE(dialog.Execute());
        EXPECT_EQ(dialog.FileName, "rid_ABCDE");
    }
}

// With a replacement in place the back end is not asked at all.
TEST(SaveDialog, TheReplacementStandsInForTheBackEndsDialog) {
    TFakeBackEndScope fake;
    TSaveDialog dialog(nullptr);
    TSaveDialogOverride user([](const TSaveDialog&) { return std::optional<std::string>("a"); });
    EXPECT_TRUE(dialog.Execute());
    // The fake records the requests it receives, so the empty list proves what a true result alone
    // would not: Execute never reached it.
    EXPECT_TRUE(fake->SaveRequests.empty());
}
