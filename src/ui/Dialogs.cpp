#include "Dialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "ComponentClasses.h"
#include "Cp1252.h"

namespace {

// "Text (*.txt)|*.txt|All|*.*" as Qt's ";;"-separated name filters, each "Text (*.txt)".
QStringList NameFilters(const std::string& filter) {
    const QStringList parts = ToQString(filter).split(QChar('|'));
    QStringList result;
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
    QFileDialog dialog(nullptr, ToQString(Title), ToQString(InitialDir));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ToQString(DefaultExt));
    const QStringList filters = NameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[FilterIndex - 1]);
    }
    if (!FileName.empty()) dialog.selectFile(ToQString(FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    FileName = FromQString(dialog.selectedFiles().front());
    return true;
}

ORB_DEFINE_COMPONENT(TSaveDialog, &TComponent::StaticClassInfo()) {
    c.String("DefaultExt", &TSaveDialog::DefaultExt);
    c.String("FileName", &TSaveDialog::FileName);
    c.String("Filter", &TSaveDialog::Filter);
    c.Integer("FilterIndex", &TSaveDialog::FilterIndex);
    c.String("InitialDir", &TSaveDialog::InitialDir);
    c.String("Title", &TSaveDialog::Title);
}

TXPManifest::TXPManifest(TComponent* owner) : TComponent(owner) {}

ORB_DEFINE_COMPONENT(TXPManifest, &TComponent::StaticClassInfo()) {}
