// The find form's window-free rules.
#include "search/FindFormRules.h"

#include <algorithm>

#include "search/DatabaseListFile.h"

FindScreens ReadFindScreens(std::string_view findTypes, std::string_view selTab) {
    std::vector<char> kinds;
    bool valid = true;
    std::size_t pos = 0;
    for (int part = 0; part < 3 && pos <= findTypes.size(); ++part) {
        std::size_t comma = findTypes.find(',', pos);
        std::string_view text = findTypes.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        if (!text.empty()) {
            const char letter = text.front();
            if ((letter != 'S' && letter != 'C' && letter != 'F') ||
                std::find(kinds.begin(), kinds.end(), letter) != kinds.end()) {
                valid = false;
                break;
            }
            kinds.push_back(letter);
        }
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    if (!valid || kinds.empty()) {
        kinds = {'S', 'C', 'F'};
    }
    FindScreens screens;
    char chosen = selTab.empty() ? 'S' : selTab.front();
    if (std::find(kinds.begin(), kinds.end(), chosen) == kinds.end()) {
        chosen = 'S';
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int screen = static_cast<int>(i);
        (kinds[i] == 'S' ? screens.simple : kinds[i] == 'C' ? screens.ccl : screens.fixed) = screen;
        if (kinds[i] == chosen) screens.selected = screen;
        screens.kinds += kinds[i];
    }
    return screens;
}

std::string_view AdjacencyCode(bool adjacent, bool accurate, bool accurateOffered) {
    accurate = accurate && accurateOffered;
    if (adjacent) return accurate ? "B" : "Y";
    if (accurate) return "N";
    return accurateOffered ? "M" : "N";
}

void RequestHistory::Add(std::string_view text) {
    if (text.empty()) return;
    auto it = std::find(texts_.begin(), texts_.end(), text);
    if (it != texts_.end()) {
        texts_.erase(it);
    } else if (texts_.size() >= kMaxTexts) {
        texts_.pop_front();
    }
    texts_.emplace_back(text);
}

std::string CclBasesSetting(const std::vector<std::string>& codes) {
    constexpr std::size_t kMax = 1000;
    std::string out;
    for (const std::string& code : codes) {
        if (code.empty()) continue;
        const std::size_t needed = out.size() + (out.empty() ? 0 : 1) + code.size();
        if (needed > kMax) break;
        if (!out.empty()) out += ',';
        out += code;
    }
    return out;
}

std::vector<std::string> CclBasesFromSetting(std::string_view setting) {
    std::vector<std::string> codes;
    std::string current;
    for (char c : setting) {
        if (c == ',' || c == ' ') {
            if (!current.empty()) codes.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) codes.push_back(std::move(current));
    return codes;
}

int FixedFieldWidth(std::string_view code) {
    if (code == "BAR") return 30;
    if (code == "ADM" || code == "BIB") return 9;
    return 50;
}

std::string FixedFieldsRequest(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string request;
    for (const auto& [code, text] : fields) {
        if (text.empty()) continue;
        if (!request.empty()) request += " AND ";
        request += "(" + code + " = (" + text + "))";
    }
    return request;
}

SetListButtons SetListButtonStates(const std::vector<vorla::requests::ResultSetInfo>& selected) {
    SetListButtons b;
    if (selected.empty()) return b;
    b.erase = true;
    if (selected.size() > 1) {
        b.cross = true;
        return b;
    }
    const auto& set = selected.front();
    if (set.documentCount <= 0) return b;
    b.show = b.print = true;
    if (!IsExternalLibrary(set.libraryCode)) {
        b.save = b.refine = true;
    }
    return b;
}

int ListedSetLine(const std::vector<vorla::requests::ResultSetInfo>& listed, const vorla::requests::ResultSetInfo& set) {
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (listed[i].setNumber == set.setNumber && listed[i].libraryCode == set.libraryCode) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool AutoShowSet(long limit, long recordCount) { return limit > 0 && recordCount >= 1 && recordCount <= limit; }
