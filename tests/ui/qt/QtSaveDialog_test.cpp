// The save dialog: one name filter per file type, the options of the request, and the chosen
// file as a host path.

#include "QtSaveDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "AnsiCodePage.h"
#include "Cp1250.h"
#include "RecordingEvents.h"
#include "TempFolder.h"

namespace {

// The common request of these tests, varied only in its folder; a test that needs other options
// changes the returned copy.
TSaveDialogRequest ReportRequest(const std::string& folder) {
    TSaveDialogRequest request;
    request.Title = "Save report";
    request.InitialDir = folder;
    request.FileName = "rid_1.xml";
    request.Filters = {{"XML files (*.xml)", "*.xml"}, {"All files (*.*)", "*.*"}};
    request.FilterIndex = 1;
    request.DefaultExt = "xml";
    request.OverwritePrompt = true;
    return request;
}

// Answers the next save dialog once its event loop runs: chooses Name in its folder, or
// cancels without one.
void Answer(const QString& name) {
    // The timer is set before the dialog runs and fires inside its event loop. Answer has returned
    // by then, so the name is captured by value.
    QTimer::singleShot(0, [name] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                if (name.isEmpty()) {
                    dialog->reject();
                } else {
                    dialog->selectFile(name);
                    // accept() is protected in QFileDialog but public in QDialog. As it is
                    // virtual, the file dialog's own version still runs, with its handling of the
                    // file name.
                    static_cast<QDialog*>(dialog)->accept();  // as the Save button does
                }
            }
    });
}

}  // namespace

TEST(QtSaveDialogTest, EachFileTypeIsOneFilterWithItsPatternsOnce) {
    struct Case {
        std::string description, patterns;
        QString expected;
    };
    // A description that already shows its patterns stays as it is; otherwise they are added in
    // brackets, separated by spaces. The last case names only *.xml, so *.XML counts as missing
    // and the whole list is added.
    const Case cases[] = {
        {"XML files (*.xml)", "*.xml", "XML files (*.xml)"},
        {"All files (*.*)", "*.*", "All files (*.*)"},
        {"Text files", "*.txt;*.log", "Text files (*.txt *.log)"},
        {"Reports (*.xml; *.txt)", "*.xml;*.txt", "Reports (*.xml; *.txt)"},
        {"XML files (*.xml)", "*.xml;*.XML", "XML files (*.xml) (*.xml *.XML)"},
    };
    for (const Case& c : cases) {
        TSaveDialogRequest request;
        request.Filters = {{c.description, c.patterns}};
        EXPECT_EQ(SaveDialogNameFilters(request), QStringList{c.expected}) << c.description;
    }
}

TEST(QtSaveDialogTest, DialogShowsWhatTheRequestAsks) {
    // Called for its effect: a QApplication must exist before any widget is made.
    QtBackEnd();
    TAnsiCodePageOverride polish(1250);
    TSaveDialogRequest request = ReportRequest("/tmp");
    request.Title = Cp1250("Zapisz zgłoszenie");
    // The index counts from 1, so 2 selects the second filter, "All files (*.*)".
    request.FilterIndex = 2;
    auto dialog = BuildSaveDialog(request);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Zapisz zgłoszenie"));
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"XML files (*.xml)", "All files (*.*)"}));
    EXPECT_EQ(dialog->selectedNameFilter(), QString("All files (*.*)"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), QString("xml"));
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    // Only Qt's own dialog is a widget that Answer can find and operate.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    request.OverwritePrompt = false;
    // The suffix is held without its dot, so ".txt" and "txt" mean the same.
    request.DefaultExt = ".txt";
    auto second = BuildSaveDialog(request);
    EXPECT_TRUE(second->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(second->defaultSuffix(), QString("txt"));
}

// The folder's name is UTF-8 on the disk; the answer keeps those bytes whatever the code page.
TEST(QtSaveDialogTest, ChosenFileComesBackAsTheHostPath) {
    QtBackEnd();
    TAnsiCodePageOverride polish(1250);
    TTempFolder temp("orb-save-");
    const std::string folder = temp.Path() + "/zgłoszenia";
    // The folder has to exist before the dialog can start in it.
    std::filesystem::create_directory(folder);
    const QString qtFolder = QString::fromUtf8(folder.c_str());

    // The answer must be prepared first, because RunSaveDialog returns only after the dialog has
    // closed.
    Answer(qtFolder + "/raport-żółć.xml");
    EXPECT_EQ(RunSaveDialog(*BuildSaveDialog(ReportRequest(folder))),
              std::optional<std::string>(folder + "/raport-żółć.xml"));
    Answer(qtFolder + "/rid_2");
    EXPECT_EQ(RunSaveDialog(*BuildSaveDialog(ReportRequest(folder))),
              std::optional<std::string>(folder + "/rid_2.xml"))
        << "the default extension is added";
    // An empty name cancels, and the result is then no value at all, not an empty path.
    Answer({});
    EXPECT_EQ(RunSaveDialog(*BuildSaveDialog(ReportRequest(folder))), std::nullopt);
}
