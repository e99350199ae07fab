#pragma once
// The user's own folders: the home folder, the folder where programs keep the user's settings and
// the one where they keep the user's files. Each without a trailing separator (a root stays as it
// is); empty when the system names none.

#include <string>

// Linux: $HOME, else the account's home folder. Windows: %USERPROFILE%, else the profile folder.
std::string UserHomeFolder();
// What a report writes in place of the home folder: "~" on Linux, "%USERPROFILE%" on Windows.
std::string UserHomeFolderToken();
// Linux: $XDG_CONFIG_HOME when absolute, else $HOME/.config; empty when $HOME is missing or
// relative, so that nothing is made in a folder the user did not name. Windows: %APPDATA%, else the roaming folder.
std::string UserSettingsFolder();
// Linux: $XDG_DATA_HOME when absolute, else $HOME/.local/share, empty as above. Windows: %LOCALAPPDATA%, else the local
// application-data folder.
std::string UserDataFolder();
