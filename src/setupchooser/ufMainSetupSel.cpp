/*
 * Runs a small dialog that opens an installer or the folder holding the setup files. The
 * constructor registers members and handlers by name, then creates the controls from the stored
 * definition. From then on the radio group's index decides both whether Run is enabled and what it
 * does. The three actions end in RunFile, with paths that start at the folder of exeName_.
 */
#include "ufMainSetupSel.h"

#include "ComponentClasses.h"
#include "Dialogs.h"
#include "FileSystem.h"
#include "KvErrors.h"
#include "KvGenUtils.h"
#include "ShellOpen.h"
#include "XlTranslator.h"
#include "VersionApi.h"
#include "uAppVerInfo.h"
#include "ufMainSetupSel.def.h"

ORB_DEFINE_COMPONENT(TfrmMain, &TForm::StaticClassInfo()) {}

TfrmMain::TfrmMain(TComponent* owner, std::string exeName)
    : TForm(owner), exeName_(exeName.empty() ? GetModuleFileName() : std::move(exeName)) {
    // Makes the manifest's class known, as the definition names it but no member refers to it.
    UseComponentClasses<TXPManifest>();
    RegisterField("Panel1", Panel1);
    RegisterField("rdSetupOption", rdSetupOption);
    RegisterField("Panel2", Panel2);
    RegisterField("Bevel1", Bevel1);
    RegisterField("labVer", labVer);
    RegisterField("btnRun", btnRun);
    RegisterField("Button2", Button2);
    RegisterField("XlCompTranslator1", XlCompTranslator1);
    RegisterField("XlDictionary1", XlDictionary1);
    RegisterMethod("FormCreate", &TfrmMain::FormCreate);
    RegisterMethod("rdSetupOptionClick", &TfrmMain::rdSetupOptionClick);
    RegisterMethod("btnRunClick", &TfrmMain::btnRunClick);
    RegisterMethod("Button2Click", &TfrmMain::Button2Click);
    RegisterMethod("XlDictionary1Load", &TfrmMain::XlDictionary1Load);
    CreateFromDefinition(kfrmMainDefinition);
}

void TfrmMain::FormCreate(TObject*) {
    UpdateRunButton();
    labVer->SetCaption("Orbanel " + GetAppVersion());
}

void TfrmMain::rdSetupOptionClick(TObject*) { UpdateRunButton(); }

void TfrmMain::btnRunClick(TObject*) {
    // The index follows the order of the items in the definition; the default branch serves the
    // third.
    switch (rdSetupOption->ItemIndex()) {
        case 0: InstallServer(); break;
        case 1: InstallClient(); break;
        default: BrowseSetupFiles(); break;
    }
}

void TfrmMain::Button2Click(TObject*) { Close(); }

void TfrmMain::XlDictionary1Load(TObject*) {}

void TfrmMain::UpdateRunButton() { btnRun->SetEnabled(rdSetupOption->ItemIndex() >= 0); }

std::string TfrmMain::GetSetupDir() const {
    // "C:\Setup\run.exe" gives "C:\Setup\". Without a separator, npos + 1 wraps to 0 and the
    // folder is empty.
    return exeName_.substr(0, exeName_.find_last_of(PathDelimiter()) + 1);
}

void TfrmMain::RunFile(const std::string& path) {
    const TShellOpenResult result = ShellOpenTarget(path);
    if (!result.Started) RaiseLastOSError(result);
}

void TfrmMain::Install(const std::string& folder, const std::string& name) {
    const char sep = PathDelimiter();
    TXlDictionary* dictionary = TXlDictionary::DefaultDictionary();
    // Only the folder name is translated, not the installer's file name; without a default
    // dictionary it is used as given.
    const std::string translated = dictionary ? dictionary->TranslateText(folder) : folder;
    const std::string dir = JoinPath(GetSetupDir(), translated, sep);
    RunFile(JoinPath(dir, name, sep));
}

void TfrmMain::InstallServer() { Install("Server", GetServerSetupName()); }
void TfrmMain::InstallClient() { Install("Client", GetClientSetupName()); }
void TfrmMain::BrowseSetupFiles() { RunFile(GetSetupDir()); }
