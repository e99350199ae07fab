// Prints what the registry reader answers for the named values of one key, in a form that the
// Linux and the Windows build print alike: one line per value with its existence, type, size and
// the outcome of each typed read (the value, or the error's class and message).
//
// Usage: orb_regprobe HKCU|HKLM KEY [VALUE...]   ("(default)" names the key's default value)

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ProbeText.h"
#include "Registry.h"

namespace {

const char* TypeName(TRegDataType type) {
    switch (type) {
        case TRegDataType::String:
            return "String";
        case TRegDataType::ExpandString:
            return "ExpandString";
        case TRegDataType::Integer:
            return "Integer";
        case TRegDataType::Binary:
            return "Binary";
        default:
            return "Unknown";
    }
}

std::string Outcome(const std::function<std::string()>& read) {
    try {
        return read();
    } catch (const Exception& e) {
        return std::string("raises ") + e.ClassName() + ": " + Escaped(e.what());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: orb_regprobe HKCU|HKLM KEY [VALUE...]\n");
        return 2;
    }
    const std::string root = argv[1];
    const auto key = TRegistryKey::Open(
        root == "HKLM" ? TRegRoot::LocalMachine : TRegRoot::CurrentUser, argv[2]);
    std::printf("key %s\\%s: %s\n", argv[1], Escaped(argv[2]).c_str(), key ? "found" : "none");
    if (!key) return 0;
    for (int i = 3; i < argc; ++i) {
        const std::string name = std::string(argv[i]) == "(default)" ? "" : argv[i];
        std::printf("%s: exists=%d type=%s size=%d\n", argv[i], key->ValueExists(name) ? 1 : 0,
                    TypeName(key->GetDataType(name)), key->GetDataSize(name));
        std::printf("  string: %s\n",
                    Outcome([&] { return "\"" + Escaped(key->ReadString(name)) + "\""; }).c_str());
        std::printf("  integer: %s\n",
                    Outcome([&] { return std::to_string(key->ReadInteger(name)); }).c_str());
        std::printf("  binary: %s\n", Outcome([&] {
                                          const std::vector<uint8_t> bytes = key->ReadBinary(name);
                                          return "[" + Hex(bytes.data(), bytes.size()) + "]";
                                      }).c_str());
    }
    return 0;
}
