#pragma once
// What the program takes from the system as it starts: its arguments as UTF-8 text, and standard
// input and output that carry bytes unchanged.

#include <string>
#include <vector>

// The arguments after the program's name. Linux: the bytes given. Windows: the UTF-16 command
// line as UTF-8, so that file names keep every letter and text reaches the code page through
// one conversion.
std::vector<std::string> ProgramArguments(int argc, char** argv);
// Windows: standard input and output in binary mode, so that a "\n" stays one byte and the
// document's CR LF stay its own, and standard output fully buffered. Linux: nothing to do.
void PrepareStandardStreams();
