#pragma once
// The external-services menu: the library's own web services listed in the
// program's tab/ext_srv.ini, one menu entry each with a URL template that the
// client fills with the current record's values and opens in the browser.
// Lines are read whole: an entry whose line, text or template does not fit is
// left out rather than cut, and entries past 50 are ignored.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorla::win {
class Menu;
}

namespace vorla::shell {

inline constexpr int kFirstExternalService = 33800;
inline constexpr int kMaxExternalServices = 50;
inline constexpr std::size_t kMaxExternalServiceLine = 200;
inline constexpr std::size_t kMaxExternalServiceText = 99;
inline constexpr std::size_t kMaxExternalServiceTemplate = 499;
inline constexpr std::size_t kMaxExternalServiceUrl = 2000;

struct ExternalService {
    std::string text;         // the menu text
    std::string urlTemplate;  // with placeholders such as "{doc_number}"
};

// The entries of an ext_srv.ini text, in file order.
std::vector<ExternalService> ParseExternalServices(std::string_view fileText);

// Empties `popup` and fills it (and `table`) from the program's ext_srv.ini:
// entry n has command 33800 + n. The number of entries; 0 without a file.
int BuildExternalServicesMenu(vorla::win::Menu& popup, std::vector<ExternalService>& table);

// The template with the first occurrence of each placeholder replaced by its
// value, percent-encoded; values named in `verbatim` (an address of our own
// server) go in as they are. Empty when the result would pass 2000 characters
// or a verbatim value holds blanks or control characters.
std::string FillServiceUrl(std::string_view urlTemplate,
                           const std::vector<std::pair<std::string, std::string>>& values,
                           const std::vector<std::string>& verbatim = {});

}  // namespace vorla::shell
