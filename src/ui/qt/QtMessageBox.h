#pragma once
// The real modal message box behind KvDialogs' replaceable message-box function.

#include <memory>
#include <string>

class QMessageBox;

// Builds the box for KvDialogs' flags: icon from the icon flag, buttons OK, OK+Cancel or Yes+No.
std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text, const std::string& caption,
                                             unsigned flags);
// Runs Box modally and answers kIdOk, kIdCancel, kIdYes or kIdNo; closing the box without a
// button answers Cancel, or No for Yes+No.
int RunMessageBox(QMessageBox& box);
// Installs the Qt box as the program's message box (SetMessageBoxFunc); called at start-up.
void InstallQtMessageBox();
