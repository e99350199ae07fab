#pragma once
// The desktop's real mail opener, xdg-email, handing its mailto: link to a stand-in mail program
// that writes the link it receives to a file. Header-only; Linux only.
//
//   TStandInMailer mailer;                      // MAILER names the stand-in for the scope
//   ... hand a message over ...
//   mailer.Field("body");                        // the link's body, percent-decoded

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "ScopedEnv.h"
#include "TempFolder.h"

class TStandInMailer {
public:
    TStandInMailer() {
        std::ofstream(script_) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << link_
                               << ".tmp'\nmv '" << link_ << ".tmp' '" << link_ << "'\n";
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    }

    // The link the stand-in received, waiting a little for one started in the background.
    std::string Link() const {
        for (int i = 0; i < 500 && !std::filesystem::exists(link_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream file(link_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // The link's field Name ("body", "attach"), percent-decoded; none when the link lacks it.
    std::optional<std::string> Field(const std::string& name) const {
        const std::string link = Link();
        const std::size_t query = link.find('?');
        if (query == std::string::npos) return std::nullopt;
        std::size_t start = query + 1;
        while (start <= link.size()) {
            std::size_t end = link.find('&', start);
            if (end == std::string::npos) end = link.size();
            const std::string field = link.substr(start, end - start);
            if (field.rfind(name + "=", 0) == 0) return Decoded(field.substr(name.size() + 1));
            start = end + 1;
        }
        return std::nullopt;
    }

    static std::string Decoded(const std::string& text) {
        std::string result;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                result += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                result += text[i];
            }
        }
        return result;
    }

private:
    TTempFolder folder_{"orb-mailer-"};
    std::string script_ = folder_.Path() + "/mailer";
    std::string link_ = folder_.Path() + "/link";
    TScopedEnv mailer_{"MAILER", script_};
    // xdg-email's own helpers, and no hook of the machine's.
    TScopedEnv path_{"PATH", "/usr/bin:/bin"};
};
