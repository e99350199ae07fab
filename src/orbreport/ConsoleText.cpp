#include "ConsoleText.h"

#include "AnsiCodePage.h"
#include "WineText.h"

namespace {

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}


}  // namespace

std::u16string TConsoleText::Take(std::string_view bytes) {
    std::string text = std::move(pending_);
    pending_.clear();
    text.append(bytes);
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += static_cast<char16_t>(byte);
            ++i;
            continue;
        }
        if (const auto code = WineText::ReadUtf8(text, i)) {
            WineText::AppendUtf16(out, *code);
            continue;
        }
        const std::size_t length = SequenceLength(byte);
        if (length != 0 && text.size() - i < length) {
            // Perhaps cut by the end of this write: kept when every byte so far continues it.
            bool continues = true;
            for (std::size_t k = i + 1; k < text.size(); ++k)
                continues = continues && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
            if (continues) {
                pending_ = text.substr(i);
                break;
            }
        }
        out += AnsiToUtf16(std::string_view(&text[i], 1));
        ++i;
    }
    return out;
}

std::u16string TConsoleText::Rest() {
    std::u16string out = AnsiToUtf16(pending_);
    pending_.clear();
    return out;
}
