#include "shell/ExternalServices.h"

#include <algorithm>

#include "core/ClientSettings.h"
#include "platform/fs/Files.h"
#include "platform/win/Frames.h"

namespace vorla::shell {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string PercentEncoded(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::vector<ExternalService> ParseExternalServices(std::string_view fileText) {
    std::vector<ExternalService> services;
    while (!fileText.empty() && static_cast<int>(services.size()) < kMaxExternalServices) {
        const std::size_t nl = fileText.find('\n');
        std::string_view raw = fileText.substr(0, nl);
        fileText = nl == std::string_view::npos ? std::string_view() : fileText.substr(nl + 1);
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);
        if (raw.size() > kMaxExternalServiceLine)
            continue;  // never cut: a cut template would open another address
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '!')
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string_view text = Trim(line.substr(0, eq));
        const std::string_view urlTemplate = Trim(line.substr(eq + 1));
        if (text.size() > kMaxExternalServiceText || urlTemplate.size() > kMaxExternalServiceTemplate)
            continue;
        services.push_back({std::string(text), std::string(urlTemplate)});
    }
    return services;
}

int BuildExternalServicesMenu(win::Menu& popup, std::vector<ExternalService>& table) {
    popup.Clear();
    table.clear();
    std::string path;
    if (!MakeProgramPath(path, {"tab", "ext_srv.ini"}))
        return 0;
    const auto bytes = platform::ReadFile(path);
    if (!bytes)
        return 0;
    table = ParseExternalServices(*bytes);
    for (std::size_t i = 0; i < table.size(); ++i)
        popup.AppendItem(kFirstExternalService + static_cast<int>(i), table[i].text);
    return static_cast<int>(table.size());
}

std::string FillServiceUrl(std::string_view urlTemplate,
                           const std::vector<std::pair<std::string, std::string>>& values,
                           const std::vector<std::string>& verbatim) {
    std::string url(urlTemplate);
    for (const auto& [placeholder, value] : values) {
        const std::size_t at = url.find(placeholder);
        if (at == std::string::npos)
            continue;
        std::string filled;
        if (std::find(verbatim.begin(), verbatim.end(), placeholder) != verbatim.end()) {
            if (std::any_of(value.begin(), value.end(),
                            [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; }))
                return {};
            filled = value;
        } else {
            filled = PercentEncoded(value);
        }
        url.replace(at, placeholder.size(), filled);
        if (url.size() > kMaxExternalServiceUrl)
            return {};
    }
    return url.size() > kMaxExternalServiceUrl ? std::string() : url;
}

}  // namespace vorla::shell
