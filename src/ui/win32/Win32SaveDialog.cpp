#include "Win32SaveDialog.h"

#include <commdlg.h>

#include <stdexcept>

#include "WinUiText.h"

namespace {

// Room for a long path the user may type.
constexpr DWORD kFileNameRoom = 32768;

}  // namespace

std::wstring SaveDialogFilter(const TSaveDialogRequest& request) {
    std::wstring filter;
    for (const auto& [description, patterns] : request.Filters) {
        filter += ToWide(description);
        filter += L'\0';
        filter += ToWide(patterns);
        filter += L'\0';
    }
    if (!filter.empty()) filter += L'\0';
    return filter;
}

DWORD SaveDialogFlags(const TSaveDialogRequest& request) {
    DWORD flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (request.OverwritePrompt) flags |= OFN_OVERWRITEPROMPT;
    if (request.PathMustExist) flags |= OFN_PATHMUSTEXIST;
    if (request.NoDereferenceLinks) flags |= OFN_NODEREFERENCELINKS;
    if (request.ShowHidden) flags |= OFN_FORCESHOWHIDDEN;
    if (request.Sizable) flags |= OFN_ENABLESIZING;
    return flags;
}

std::optional<std::string> RunSaveDialog(const TSaveDialogRequest& request, HWND owner) {
    const std::wstring filter = SaveDialogFilter(request);
    const std::wstring title = ToWide(request.Title);
    const std::wstring folder = HostPathToWide(request.InitialDir);
    std::wstring defaultExt = ToWide(request.DefaultExt);
    if (!defaultExt.empty() && defaultExt.front() == L'.') defaultExt.erase(0, 1);
    std::wstring file = HostPathToWide(request.FileName);
    if (file.size() >= kFileNameRoom) file.clear();
    file.resize(kFileNameRoom, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(request.FilterIndex > 0 ? request.FilterIndex : 1);
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = kFileNameRoom;
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    dialog.Flags = SaveDialogFlags(request);
    if (!GetSaveFileNameW(&dialog)) {
        if (const DWORD error = CommDlgExtendedError())
            throw std::runtime_error("The save dialog failed (error " + std::to_string(error) + ").");
        return std::nullopt;
    }
    const std::wstring chosen(file.c_str());
    std::optional<std::string> path = HostPathFromWide(chosen);
    if (!path)
        throw std::runtime_error("The file name \"" + FromWide(chosen) +
                                 "\" has characters the system's code page lacks. Choose a name "
                                 "without them.");
    return path;
}
