#pragma once
// The save dialog: Qt's own file dialog (never the desktop's, so that the options hold
// everywhere) set up as the request asks.

#include <QFileDialog>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "NativeApplication.h"

// Each file type as a name filter "Description (patterns)", the patterns separated by spaces; a
// description that ends in its own patterns in parentheses ("XML files (*.xml)") as it stands.
QStringList SaveDialogNameFilters(const TSaveDialogRequest& request);
// The dialog for Request, not yet shown.
std::unique_ptr<QFileDialog> BuildSaveDialog(const TSaveDialogRequest& request);
// Runs Dialog modally; answers the chosen file as a host path (the file system's bytes), or none
// when the user cancelled.
std::optional<std::string> RunSaveDialog(QFileDialog& dialog);
