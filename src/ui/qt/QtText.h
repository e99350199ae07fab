#pragma once
// The one crossing between the program's 8-bit text, in the system's ANSI code page
// (AnsiCodePage.h), and the widgets' QString.

#include <QString>
#include <string>

// Decodes 8-bit text in the ANSI code page in use.
QString ToQString(const std::string& text);
// Decodes text whose lines end in CR LF, LF or CR as the widgets' lines, ending in LF.
QString ToQStringLines(const std::string& text);
// Encodes for the ANSI code page in use; a character the code page lacks becomes '?'.
std::string FromQString(const QString& text);
