#pragma once
// The modal message box of the Qt back end.

#include <memory>
#include <string>

class QMessageBox;

// Builds the box for KvDialogs' flags: icon from the icon flag, buttons OK, OK+Cancel or Yes+No.
std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text, const std::string& caption,
                                             unsigned flags);
// Runs Box modally and answers kIdOk, kIdCancel, kIdYes or kIdNo; closing the box without a
// button answers Cancel, or No for Yes+No.
int RunMessageBox(QMessageBox& box);
