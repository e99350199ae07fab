#pragma once
// The setup selector's window: three choices (install the server, install the client, browse the
// setup files) and Run, which asks the desktop to open the chosen installer or folder.

#include <string>

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TXlCompTranslator;
class TXlDictionary;

class TfrmMain : public TForm {
    ORB_CLASS_INFO();

public:
    // ExeName is the program file whose folder holds the setup folders; the running program's
    // own file when not given.
    explicit TfrmMain(TComponent* owner, std::string exeName = {});

    TPanel* Panel1 = nullptr;
    TRadioGroup* rdSetupOption = nullptr;
    TPanel* Panel2 = nullptr;
    TBevel* Bevel1 = nullptr;
    TLabel* labVer = nullptr;
    TButton* btnRun = nullptr;
    TButton* Button2 = nullptr;
    TXlCompTranslator* XlCompTranslator1 = nullptr;
    TXlDictionary* XlDictionary1 = nullptr;

    void FormCreate(TObject* sender);
    void rdSetupOptionClick(TObject* sender);
    void btnRunClick(TObject* sender);
    void Button2Click(TObject* sender);
    // The dictionary's load step; no language is selected, so it does nothing.
    void XlDictionary1Load(TObject* sender);

    // Run is enabled exactly when an option is chosen.
    void UpdateRunButton();
    // The folder of the running program, with its trailing separator.
    std::string GetSetupDir() const;
    // Asks the desktop to open Path; raises EOSError with the system's error when it cannot.
    void RunFile(const std::string& path);
    void InstallServer();
    void InstallClient();
    void BrowseSetupFiles();
    static std::string GetServerSetupName() { return "OrbServInstall_1_2_EN.exe"; }
    static std::string GetClientSetupName() { return "OrbCliInstall_1_2_EN.exe"; }

private:
    // The installer Name in the setup folder's subfolder Folder (translated first).
    void Install(const std::string& folder, const std::string& name);
    std::string exeName_;
};
