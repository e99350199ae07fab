#pragma once
// The one crossing between the program's 8-bit text (Windows-1252) and the widgets' QString.

#include <QString>
#include <string>

// Decodes Windows-1252 text; the five unassigned bytes map to the C1 controls of the same value.
QString ToQString(const std::string& text);
// Encodes for Windows-1252; a character the code page lacks becomes '?'.
std::string FromQString(const QString& text);
