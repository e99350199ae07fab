/*
 * Asks the user for the name of a file to save, or takes that name from a function put in place of
 * the dialog. TSaveDialog::Execute first looks at one slot shared by the program: a
 * TSaveDialogOverride fills it for its own lifetime, and while it holds a function no window
 * appears. With the slot empty, the component's properties are turned into settings of a Qt file
 * dialog, and the accepted name comes back in FileName.
 */
#include "Dialogs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include "ComponentClasses.h"
#include "QtText.h"

namespace {

// Holds the answer function in force. An empty std::function tests false, which is how Execute
// knows to show the real dialog. Being a local static, it is built on first use, so it is ready
// whenever an override asks for it.
TSaveDialogAnswer& AnswerSlot() {
    static TSaveDialogAnswer answer;
    return answer;
}

// Qt's own file dialog (never the desktop's, so that the options hold everywhere); when the path
// must exist it stays open on a name in a missing folder, as the system's dialog does.
class TSaveFileDialog : public QFileDialog {
public:
    TSaveFileDialog(const QString& caption, const QString& folder, bool pathMustExist)
        : QFileDialog(nullptr, caption, folder), pathMustExist_(pathMustExist) {
        setOption(QFileDialog::DontUseNativeDialog);
    }

    // Runs when the user confirms. Returning without calling the base leaves the dialog open, so
    // exec() in Execute goes on until a name passes or the user cancels.
    void accept() override {
        const QStringList files = selectedFiles();
        if (pathMustExist_ && !files.isEmpty() &&
            !QFileInfo(files.front()).absoluteDir().exists()) {
            QMessageBox::warning(
                this, windowTitle(),
                files.front() + "\nPath does not exist.\nCheck the path and try again.");
            return;
        }
        QFileDialog::accept();
    }

private:
    bool pathMustExist_;
};

// FileName with "." and the default extension appended when its last part has no extension.
std::string WithDefaultExt(const std::string& fileName, std::string defaultExt) {
    // The extension may be given as "txt" or ".txt"; without this the second form would turn "log"
    // into "log..txt".
    if (defaultExt.starts_with('.')) defaultExt.erase(0, 1);
    if (defaultExt.empty() || fileName.empty()) return fileName;
    const auto separator = fileName.find_last_of("/\\");
    // Only a dot after the last separator counts: "a.b/log" with "txt" gives "a.b/log.txt", while
    // "log.xml" and "log." stay as they are.
    const auto dot = fileName.rfind('.');
    if (dot != std::string::npos && (separator == std::string::npos || dot > separator))
        return fileName;
    return fileName + "." + defaultExt;
}

// File names are host paths (UTF-8 on Linux), never code-page text: a name chosen in the dialog
// reaches the file system as it was chosen.
QString FromHostPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ToHostPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// "Text (*.txt)|*.txt|All|*.*" as Qt's ";;"-separated name filters, each "Text (*.txt)".
QStringList NameFilters(const std::string& filter) {
    const QStringList parts = ToQString(filter).split(QChar('|'));
    QStringList result;
    // Takes the parts two by two; a last part without a partner is dropped. An empty filter splits
    // into one empty part, so the list stays empty. "Logs|*.log;*.txt" becomes "Logs (*.log
    // *.txt)", as Qt separates patterns by spaces.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QChar(';'), QChar(' '));
        result << parts[i] + " (" + patterns + ")";
    }
    return result;
}

}  // namespace

TSaveDialog::TSaveDialog(TComponent* owner) : TComponent(owner) {}

bool TSaveDialog::Execute() {
    if (const TSaveDialogAnswer& answer = AnswerSlot()) {
        const std::optional<std::string> chosen = answer(*this);
        // No name means Cancel, and FileName keeps its old value.
        if (!chosen) return false;
        // An answer bypasses Qt's default suffix, so the extension is added here.
        FileName = WithDefaultExt(*chosen, DefaultExt);
        return true;
    }
    TSaveFileDialog dialog(ToQString(Title), FromHostPath(InitialDir), HasOption(ofPathMustExist));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The sense is turned round: Qt asks before overwriting unless it is told not to.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !HasOption(ofOverwritePrompt));
    dialog.setOption(QFileDialog::DontResolveSymlinks, HasOption(ofNoDereferenceLinks));
    if (HasOption(ofForceShowHidden)) dialog.setFilter(dialog.filter() | QDir::Hidden);
    dialog.setSizeGripEnabled(HasOption(ofEnableSizing));
    if (!HasOption(ofEnableSizing)) dialog.setFixedSize(dialog.sizeHint());
    dialog.setDefaultSuffix(ToQString(DefaultExt));
    const QStringList filters = NameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1, so 2 picks filters[1]; a value outside the list leaves Qt's
        // own choice.
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[FilterIndex - 1]);
    }
    if (!FileName.empty()) dialog.selectFile(FromHostPath(FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = ToHostPath(dialog.selectedFiles().front());
    return true;
}

// The last value given for Options repeats its initial value in the class, bits 2 and 19, or
// 524292; change both together.
ORB_DEFINE_COMPONENT(TSaveDialog, &TComponent::StaticClassInfo()) {
    c.String("DefaultExt", &TSaveDialog::DefaultExt);
    c.String("FileName", &TSaveDialog::FileName);
    c.String("Filter", &TSaveDialog::Filter);
    c.Integer("FilterIndex", &TSaveDialog::FilterIndex);
    c.String("InitialDir", &TSaveDialog::InitialDir);
    c.Set("Options", &TSaveDialog::Options, OpenOptionsTypeInfo(),
          static_cast<int32_t>(OpenOption(ofHideReadOnly) | OpenOption(ofEnableSizing)));
    c.String("Title", &TSaveDialog::Title);
}

const TTypeData& OpenOptionsTypeInfo() {
    // The names stand in the order of TOpenOption, so a name's position is its bit number:
    // ofReadOnly is 0, ofForceShowHidden is 21. An option added to the enum belongs at the same
    // place here.
    static const TTypeData option{"TOpenOption", {"ofReadOnly",
                                                  "ofOverwritePrompt",
                                                  "ofHideReadOnly",
                                                  "ofNoChangeDir",
                                                  "ofShowHelp",
                                                  "ofNoValidate",
                                                  "ofAllowMultiSelect",
                                                  "ofExtensionDifferent",
                                                  "ofPathMustExist",
                                                  "ofFileMustExist",
                                                  "ofCreatePrompt",
                                                  "ofShareAware",
                                                  "ofNoReadOnlyReturn",
                                                  "ofNoTestFileCreate",
                                                  "ofNoNetworkButton",
                                                  "ofNoLongNames",
                                                  "ofOldStyleDialog",
                                                  "ofNoDereferenceLinks",
                                                  "ofEnableIncludeNotify",
                                                  "ofEnableSizing",
                                                  "ofDontAddToRecent",
                                                  "ofForceShowHidden"}};
    // Keeps a pointer to option, which is why that one is static as well.
    static const TTypeData type{"TOpenOptions", {}, false, &option};
    return type;
}

// Saves the function in force before replacing it, so overrides nest. They must end in the reverse
// order of their making, as scoped objects do; otherwise a function whose override has ended would
// come back into force.
TSaveDialogOverride::TSaveDialogOverride(TSaveDialogAnswer answer) : previous_(AnswerSlot()) {
    AnswerSlot() = std::move(answer);
}

TSaveDialogOverride::~TSaveDialogOverride() {
    AnswerSlot() = std::move(previous_);
}

TXPManifest::TXPManifest(TComponent* owner) : TComponent(owner) {}

ORB_DEFINE_COMPONENT(TXPManifest, &TComponent::StaticClassInfo()) {}
