#pragma once
// The files orbreport writes: given by name with "-o" or "--output", "-" standing for standard
// output.

#include <iosfwd>
#include <string>

// Writes Text in Path's place (WriteFileReplacing), or to Out for "-"; false, with the reason on
// Err, when it cannot. A read-only file (IsReadOnlyFile) is refused as the system's own tools
// refuse a save over it, unless Force: then it is replaced and the new file is read-only too.
bool WriteOutputFile(const std::string& path, const std::string& text, std::ostream& out,
                     std::ostream& err, bool force = false);

// True when Output names a file that exists and is the file Input (through links too).
bool IsSameFile(const std::string& output, const std::string& input);

// "orbreport: OUT: is the input FILE; give another output" on Err.
void SayOutputIsInput(const std::string& output, const std::string& input, std::ostream& err);
