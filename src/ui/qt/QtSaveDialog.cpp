/*
 * Turns the core's save request into a Qt file dialog, runs it modally and gives back the chosen
 * path, or nothing when the user cancels. BuildSaveDialog sets everything up before RunSaveDialog
 * shows it. Paths pass through QFile's decodeName and encodeName, the file system's encoding,
 * while titles and filters are converted as ordinary text.
 */
#include "QtSaveDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include "QtText.h"

namespace {

// With PathMustExist the dialog stays open on a name in a missing folder, as the system's
// dialog does.
class TSaveFileDialog : public QFileDialog {
public:
    TSaveFileDialog(const QString& caption, const QString& folder, bool pathMustExist)
        : QFileDialog(nullptr, caption, folder), pathMustExist_(pathMustExist) {
        setOption(QFileDialog::DontUseNativeDialog);
    }

    // Returning without the base class's accept keeps the dialog open. For "/data/missing/a.xml"
    // the folder tested is "/data/missing"; the file itself need not exist.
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

// The patterns of a list "*.xml;*.txt" or "*.xml *.txt", each once, in order.
QStringList PatternList(const QString& patterns) {
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    return patterns.split(separators, Qt::SkipEmptyParts);
}

// Qt reads a filter's patterns from the parentheses at its end. "XML files" with "*.xml;*.txt"
// becomes "XML files (*.xml *.txt)", while "XML files (*.xml)" with "*.xml" already names its
// patterns and stays as it is.
QString NameFilter(const QString& description, const QString& patterns) {
    static const QRegularExpression ownPatterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch named = ownPatterns.match(description);
    if (named.hasMatch() && PatternList(named.captured(1)) == PatternList(patterns))
        return description;
    return description + " (" + PatternList(patterns).join(QChar(' ')) + ")";
}

}  // namespace

QStringList SaveDialogNameFilters(const TSaveDialogRequest& request) {
    QStringList filters;
    for (const auto& [description, patterns] : request.Filters)
        filters << NameFilter(ToQString(description), ToQString(patterns));
    return filters;
}

std::unique_ptr<QFileDialog> BuildSaveDialog(const TSaveDialogRequest& request) {
    auto dialog = std::make_unique<TSaveFileDialog>(
        ToQString(request.Title), QFile::decodeName(request.InitialDir.c_str()),
        request.PathMustExist);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
    dialog->setOption(QFileDialog::DontResolveSymlinks, request.NoDereferenceLinks);
    if (request.ShowHidden) dialog->setFilter(dialog->filter() | QDir::Hidden);
    dialog->setSizeGripEnabled(request.Sizable);
    if (!request.Sizable) dialog->setFixedSize(dialog->sizeHint());
    QString defaultExt = ToQString(request.DefaultExt);
    // The suffix is passed on without its dot: ".xml" becomes "xml".
    if (defaultExt.startsWith(QChar('.'))) defaultExt.remove(0, 1);
    dialog->setDefaultSuffix(defaultExt);
    const QStringList filters = SaveDialogNameFilters(request);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        // FilterIndex counts from 1, so 2 selects filters[1]; 0 or a number past the end leaves
        // the dialog's own selection.
        if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
            dialog->selectNameFilter(filters[request.FilterIndex - 1]);
    }
    if (!request.FileName.empty()) dialog->selectFile(QFile::decodeName(request.FileName.c_str()));
    return dialog;
}

std::optional<std::string> RunSaveDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}
