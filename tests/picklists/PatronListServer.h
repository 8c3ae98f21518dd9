#pragma once
// A patron list on the stand-in server's user-list service: patrons in name order (equal
// names sorted by user ID), pages of `pageSize` lines. A first page starts at the first
// patron whose key is not below the start text; a name page positioned at a user ID
// ("NAME-X") starts on that patron; backward pages ("-B") run down from the start,
// nearest first. Every page repeats its start line as its first line.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "PickListFixture.h"
#include "requests/PatronLookupServices.h"

namespace picklist_test {

struct Patron {
    std::string id, barcode, name;
};

inline std::string Padded(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

inline std::string PatronText(const Patron& p) {
    return Padded(p.id, 12) + Padded(p.barcode, 255) + Padded(p.name, 100) + Padded("FOURTH-" + p.id, 50);
}

// Entries whose lengths count their own four digits.
inline std::string PatronLine(const Patron& p) {
    return Line(PatronText(p), {{20, p.id}, {50, p.name}, {30, p.barcode}});
}
inline std::string PatronHeader() {
    return Line("USER_LIST", {{20, "User ID"}, {50, "Name"}, {30, "Barcode"}});
}

inline std::string Packed(const std::vector<std::string>& items) {
    std::string out;
    char digits[8];
    for (const auto& item : items) {
        std::snprintf(digits, sizeof digits, "%04zu", item.size() + 4);
        out += digits;
        out += item;
    }
    return out;
}

struct SentList {
    std::string sub, start, filter, library;
};

class PatronListServer {
  public:
    std::vector<Patron> patrons;
    std::vector<SentList> sent;
    int pageSize = 10;
    int failNext = 0;  // the status of the next reply, once

    std::vector<Patron> Ordered(const std::string& sub) const {
        std::vector<Patron> v = patrons;
        auto key = [&](const Patron& p) {
            if (sub.find("IDENT") != std::string::npos) return Padded(p.id, 12);
            if (sub.find("BARCODE") != std::string::npos) return Padded(p.barcode, 255);
            return Padded(p.name, 100) + Padded(p.id, 12);
        };
        std::sort(v.begin(), v.end(), [&](const Patron& a, const Patron& b) { return key(a) < key(b); });
        return v;
    }

    void Answer(vorla::requests::C0107Record const& asked, vorla::requests::C0107Record& r) {
        const std::string sub = asked.header.subFunction;
        sent.push_back({sub, asked.startText, asked.patronFilter, asked.header.libraryCode});
        if (failNext != 0) {
            r.header.returnStatus = failNext;
            r.header.errorText = "list refused";
            failNext = 0;
            return;
        }
        const bool backward = sub.size() > 2 && sub.compare(sub.size() - 2, 2, "-B") == 0;
        const bool byId = sub.find("NAME-X") != std::string::npos;
        std::vector<Patron> v = Ordered(sub);
        if (asked.patronFilter == "B") {
            v.erase(std::remove_if(v.begin(), v.end(), [](const Patron& p) { return p.id[0] == 'S'; }), v.end());
        }
        const std::string start = asked.startText;
        auto starts = [&](const Patron& p) {
            if (byId) return p.id == start;
            if (sub.find("IDENT") != std::string::npos) return p.id >= start;
            if (sub.find("BARCODE") != std::string::npos) return p.barcode >= start;
            return p.name >= start;
        };
        std::size_t at = 0;
        while (at < v.size() && !starts(v[at])) ++at;
        std::vector<std::string> items{PatronHeader()};
        if (!backward) {
            std::size_t end = std::min(v.size(), at + static_cast<std::size_t>(pageSize));
            for (std::size_t i = at; i < end; ++i) items.push_back(PatronLine(v[i]));
            r.more = end < v.size() ? "Y" : "N";
        } else {
            std::size_t count = 0;
            std::size_t i = std::min(at, v.size() - 1);
            for (;; --i) {
                items.push_back(PatronLine(v[i]));
                if (++count == static_cast<std::size_t>(pageSize) || i == 0) break;
            }
            r.more = i > 0 ? "Y" : "N";
        }
        r.entryCount = static_cast<long>(items.size());
        r.entries = Packed(items);
    }
};

}  // namespace picklist_test
