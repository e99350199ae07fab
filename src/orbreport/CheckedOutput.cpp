/*
 * Carries a command's output from a C++ stream to a C FILE or a console writer and keeps the first
 * failure met while writing, flushing or closing. Once error_ is set, later writes are refused, so
 * the cause is not overwritten. RunOrbReportTo runs the command on such a buffer, then closes it
 * and lets a write error replace the command's own exit code.
 */
#include "CheckedOutput.h"

#include <cerrno>
#include <new>
#include <ostream>

#include "ExitCodes.h"
#include "FileReadAhead.h"
#include "OrbReportCommands.h"
#include "TextForms.h"

TCheckedOutput::~TCheckedOutput() {
    Close();
}

void TCheckedOutput::Fail() {
    // errno can still be 0 after a failure; io_error then keeps error_ from reading as success.
    if (!error_)
        error_ = errno ? std::error_code(errno, std::generic_category())
                       : std::make_error_code(std::errc::io_error);
}

TCheckedOutput::int_type TCheckedOutput::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char c = traits_type::to_char_type(ch);
    // No put area is set, so a single character takes the same checked path as a block.
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
}

std::streamsize TCheckedOutput::xsputn(const char* s, std::streamsize n) {
    if (!file_ || error_) return 0;
    if (console_) {
        const std::u16string text =
            consoleText_.Take(std::string_view(s, static_cast<std::size_t>(n)));
        if (!text.empty() && !console_(text)) Fail();
        return error_ ? 0 : n;
    }
    errno = 0;
    const std::size_t written = std::fwrite(s, 1, static_cast<std::size_t>(n), file_);
    if (written != static_cast<std::size_t>(n)) Fail();
    return static_cast<std::streamsize>(written);
}

int TCheckedOutput::sync() {
    if (!file_ || error_) return error_ ? -1 : 0;
    errno = 0;
    if (std::fflush(file_) != 0) Fail();
    return error_ ? -1 : 0;
}

std::error_code TCheckedOutput::Close() {
    if (!file_) return error_;
    if (console_ && !error_) {
        // Text that consoleText_ still holds must go out before the file is closed.
        const std::u16string rest = consoleText_.Rest();
        if (!rest.empty() && !console_(rest)) Fail();
    }
    sync();
    errno = 0;
    if (std::fclose(file_) != 0) Fail();
    // Null marks the file as closed, so the destructor's later Close only returns error_.
    file_ = nullptr;
    return error_;
}

int RunOrbReportTo(const std::vector<std::string>& args, std::istream& in, std::FILE* out,
                   std::ostream& err) {
    TCheckedOutput buffer(out, ConsoleWriterOf(out));
    std::ostream stream(&buffer);
    int code = ecUsage;
    try {
        code = RunOrbReport(args, in, stream, err);
    } catch (const std::bad_alloc&) {
        err << "orbreport: not enough memory\n";
    } catch (const std::exception& e) {
        err << "orbreport: " << TerminalText(ShortenedText(e.what(), 400)) << "\n";
    }
    stream.flush();
    if (const std::error_code error = buffer.Close()) {
        err << "orbreport: cannot write standard output (" << SystemReason(error) << ")\n";
        return ecUsage;
    }
    return code;
}
