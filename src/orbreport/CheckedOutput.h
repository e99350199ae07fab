#pragma once
// Standard output as orbreport writes it: every write, the flush and the close checked, so that
// output lost to a full disk or a closed device is an error, never a success.

#include <cstdio>
#include <iosfwd>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "ConsoleText.h"

// A C stream as a stream buffer that keeps the first error of writing it. With Console, the text
// goes to the console as characters instead of to the stream as bytes.
class TCheckedOutput : public std::streambuf {
public:
    explicit TCheckedOutput(std::FILE* file, TConsoleWrite console = {})
        : file_(file), console_(std::move(console)) {}
    ~TCheckedOutput() override;
    TCheckedOutput(const TCheckedOutput&) = delete;
    TCheckedOutput& operator=(const TCheckedOutput&) = delete;

    // Flushes and closes the file; the first error of writing it, none when everything went out.
    std::error_code Close();

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void Fail();

    std::FILE* file_;
    TConsoleWrite console_;
    TConsoleText consoleText_;
    std::error_code error_;
};

// Runs the command line with Out as its standard output (a console written as characters),
// closed at the end; when anything of it could not be written, the reason goes to Err and the
// exit code is 2.
int RunOrbReportTo(const std::vector<std::string>& args, std::istream& in, std::FILE* out,
                   std::ostream& err);
