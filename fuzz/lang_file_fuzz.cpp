// Reads arbitrary bytes as a language file ("key","translation" lines) through the language
// dictionary, under one of the ANSI code pages the first byte chooses. Loading may not raise;
// the dictionary it fills must hold each key once, in the order of its case-blind comparison,
// with that order the same as the bytes of the keys' folded forms, and find every key again.
// The same bytes, cut in two, must come back unchanged from a line of two fields.

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "AnsiCodePage.h"
#include "CSVUtils.h"
#include "RtlErrors.h"
#include "XlTranslator.h"

namespace {

constexpr unsigned kCodePages[] = {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

[[noreturn]] void Finding(const char* what, const std::string& a, const std::string& b = {}) {
    std::fprintf(stderr, "%s\n--- first ---\n%s\n--- second ---\n%s\n", what, a.c_str(),
                 b.c_str());
    std::abort();
}

// The language file the inputs are written to: a file in memory, named through /proc, so that
// no disk is touched on each input.
class TScratchFile {
public:
    TScratchFile() : fd_(memfd_create("lang_file_fuzz", 0)) {
        if (fd_ < 0) Finding("cannot create the scratch file", std::strerror(errno));
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~TScratchFile() { close(fd_); }
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;

    const std::string& Write(std::string_view content) const {
        const auto size = static_cast<ssize_t>(content.size());
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, content.data(), content.size(), 0) != size)
            Finding("cannot write the scratch file", std::strerror(errno));
        return path_;
    }

private:
    int fd_;
    std::string path_;
};

int Sign(int n) {
    return (n > 0) - (n < 0);
}

void CheckDictionary(const TXlMsgDictionary& messages) {
    for (int i = 0; i < messages.Count(); ++i) {
        const std::string& key = messages.Keys(i);
        if (messages.IndexOf(key) != i) Finding("a key is not found at its place", key);
        if (i == 0) continue;
        const std::string& before = messages.Keys(i - 1);
        if (KvCompareText(before, key) >= 0) Finding("keys out of order or repeated", before, key);
        const int folded = Sign(KvFoldText(before).compare(KvFoldText(key)));
        if (folded != Sign(KvCompareText(before, key)))
            Finding("folded keys sort otherwise than the keys", before, key);
    }
}

// Text cut at its middle, written as two fields and read back.
void CheckFieldsRoundTrip(const std::string& text) {
    const std::string first = text.substr(0, text.size() / 2);
    const std::string second = text.substr(text.size() / 2);
    // A line that starts with an empty field is that of the second field alone.
    if (first.empty()) return;
    std::string line = CSVAppendField(CSVAppendField("", first, ',', '"'), second, ',', '"');
    const std::string written = line;
    std::string a, b;
    CSVExtractField(line, ',', '"', a);
    CSVExtractField(line, ',', '"', b);
    if (a != first || b != second || !line.empty())
        Finding("fields do not read back as written", written, a + "\n--- then ---\n" + b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const TScratchFile scratch;
    if (size == 0) return 0;
    const TAnsiCodePageOverride codePage(kCodePages[data[0] % std::size(kCodePages)]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    TXlDictionary dictionary(nullptr);
    dictionary.SetLangFileName(scratch.Write(text));
    dictionary.SetLangID("PL");
    try {
        dictionary.Load();
    } catch (const EFileError& e) {
        Finding("the language file does not load", e.Message());
    }
    const TXlLangData* language = dictionary.CurrentLanguage();
    if (!language) Finding("the loaded language is not current", text);
    CheckDictionary(*language->Messages);
    for (int i = 0; i < language->Messages->Count() && i < 16; ++i)
        (void)dictionary.TranslateText(language->Messages->Keys(i));

    CheckFieldsRoundTrip(text);
    return 0;
}
