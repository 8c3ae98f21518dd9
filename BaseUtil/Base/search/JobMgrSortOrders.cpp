// The sort orders of the job manager's file lists.
#include "search/JobMgrSortOrders.h"

#include <algorithm>

#include "core/ClientSettings.h"
#include "core/TextTable.h"

namespace {

int Sign(int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int CompareBytes(std::string_view a, std::string_view b) {
    const int c = a.compare(b);  // char_traits<char> compares as unsigned char
    return Sign(c);
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string Field(std::string_view line, size_t offset, size_t width) {
    if (offset >= line.size()) return {};
    return std::string(TrimRight(line.substr(offset, width)));
}

// Equal entries keep their order.
template <typename Ptr, typename Compare>
void SortEntries(std::vector<Ptr>& entries, Compare compare) {
    std::stable_sort(entries.begin(), entries.end(), [&](const Ptr& a, const Ptr& b) { return compare(*a, *b) < 0; });
}

// Sorts by a key read once per entry and held beside its pointer, so that comparisons
// stay in one array; the order is the one the matching comparator gives.
template <typename Ptr, typename KeyOf>
void SortByKey(std::vector<Ptr>& entries, KeyOf keyOf, bool descending) {
    using Key = decltype(keyOf(*entries.front()));
    std::vector<std::pair<Key, Ptr>> keyed;
    keyed.reserve(entries.size());
    for (auto& e : entries) {
        Key key = keyOf(*e);
        keyed.emplace_back(std::move(key), std::move(e));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
              [descending](const auto& a, const auto& b) { return descending ? b.first < a.first : a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) entries[i] = std::move(keyed[i].second);
}

// Sorts by name with A-Z as small letters (the name comparators' order). The folded
// names lie in one buffer, and each entry's first eight folded bytes, read as one
// number, settle most comparisons without reading the buffer.
// Equal names keep their order, in both directions.
template <typename Ptr>
void SortByName(std::vector<Ptr>& entries, bool descending) {
    struct Slot {
        uint64_t prefix;
        size_t offset;
        size_t length;
        size_t index;
    };
    size_t total = 0;
    for (const auto& e : entries) total += e->name.size();
    std::string folded;
    folded.reserve(total);
    std::vector<Slot> slots;
    slots.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i]->name;
        Slot slot{0, folded.size(), name.size(), i};
        for (char c : name) folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
        // A shorter name pads with 0, which goes before every byte: the number's order
        // is the names' order wherever the numbers differ.
        for (size_t k = 0; k < 8; ++k)
            slot.prefix = (slot.prefix << 8) | (k < slot.length ? static_cast<unsigned char>(folded[slot.offset + k]) : 0u);
        slots.push_back(slot);
    }
    const char* base = folded.data();
    auto order = [base](const Slot& a, const Slot& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
        return std::string_view(base + a.offset, a.length).compare(std::string_view(base + b.offset, b.length));
    };
    std::sort(slots.begin(), slots.end(), [&](const Slot& a, const Slot& b) {
        const int c = descending ? order(b, a) : order(a, b);
        return c != 0 ? c < 0 : a.index < b.index;
    });
    std::vector<Ptr> sorted;
    sorted.reserve(entries.size());
    for (const Slot& slot : slots) sorted.push_back(std::move(entries[slot.index]));
    entries = std::move(sorted);
}

}  // namespace

JobMgrRmtFile JobMgrRmtFile::FromLine(std::string_view line) {
    JobMgrRmtFile f;
    f.type = line.empty() ? ' ' : line[0];
    f.date = Field(line, 1, 8);
    f.time = Field(line, 9, 4);
    f.size = Field(line, 13, 9);
    f.name = line.size() > 22 ? std::string(line.substr(22)) : std::string();
    if (f.type == 'D' && f.name != ".." && (f.name.empty() || f.name.back() != '/')) f.name += '/';
    return f;
}

int CompareFileNames(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = static_cast<unsigned char>(a[i]);
        int cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
        if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
        if (ca != cb) return ca - cb;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int64_t ReadSizeText(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > (INT64_MAX - 9) / 10) break;  // longer than any size field
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

int CompareLclName(const JobMgrLclFile& a, const JobMgrLclFile& b) { return CompareFileNames(a.name, b.name); }
int CompareLclNameDesc(const JobMgrLclFile& a, const JobMgrLclFile& b) { return -Sign(CompareLclName(a, b)); }
int CompareLclDateTime(const JobMgrLclFile& a, const JobMgrLclFile& b) {
    if (a.date != b.date) return a.date < b.date ? -1 : 1;
    return Sign(int64_t{a.time} - b.time);
}
int CompareLclDateTimeDesc(const JobMgrLclFile& a, const JobMgrLclFile& b) { return -CompareLclDateTime(a, b); }
int CompareLclSize(const JobMgrLclFile& a, const JobMgrLclFile& b) {
    return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
}
int CompareLclSizeDesc(const JobMgrLclFile& a, const JobMgrLclFile& b) { return -CompareLclSize(a, b); }

int CompareRmtName(const JobMgrRmtFile& a, const JobMgrRmtFile& b) { return CompareFileNames(a.name, b.name); }
int CompareRmtNameDesc(const JobMgrRmtFile& a, const JobMgrRmtFile& b) { return -Sign(CompareRmtName(a, b)); }
int CompareRmtDateTime(const JobMgrRmtFile& a, const JobMgrRmtFile& b) {
    if (const int c = CompareBytes(a.date, b.date); c != 0) return c;
    return CompareBytes(a.time, b.time);
}
int CompareRmtDateTimeDesc(const JobMgrRmtFile& a, const JobMgrRmtFile& b) { return -CompareRmtDateTime(a, b); }
int CompareRmtSize(const JobMgrRmtFile& a, const JobMgrRmtFile& b) {
    const int64_t sa = ReadSizeText(a.size);
    const int64_t sb = ReadSizeText(b.size);
    return sa < sb ? -1 : (sa > sb ? 1 : 0);
}
int CompareRmtSizeDesc(const JobMgrRmtFile& a, const JobMgrRmtFile& b) { return -CompareRmtSize(a, b); }

namespace {

template <typename Ptr>
void SortLcl(std::vector<Ptr>& entries, int option) {
    using Cmp = int (*)(const JobMgrLclFile&, const JobMgrLclFile&);
    static constexpr Cmp kCompare[kJobMgrSortOptions] = {CompareLclName,     CompareLclNameDesc, CompareLclDateTime,
                                                         CompareLclDateTimeDesc, CompareLclSize, CompareLclSizeDesc};
    if (entries.empty() || option < 0 || option >= kJobMgrSortOptions) return;
    if (option <= 1) {
        SortByName(entries, option == 1);
        return;
    }
    SortEntries(entries, kCompare[option]);
}

template <typename Ptr>
void SortRmt(std::vector<Ptr>& entries, int option) {
    if (entries.empty() || option < 0 || option >= kJobMgrSortOptions) return;
    if (option <= 1) {
        SortByName(entries, option == 1);
    } else if (option <= 3) {
        // Date, then time, each in byte order: the pair's order.
        SortByKey(entries, [](const JobMgrRmtFile& f) { return std::make_pair(f.date, f.time); }, option == 3);
    } else {
        SortByKey(entries, [](const JobMgrRmtFile& f) { return ReadSizeText(f.size); }, option == 5);
    }
}

}  // namespace

void SortJobMgrLclFiles(std::vector<std::unique_ptr<JobMgrLclFile>>& entries, int option) { SortLcl(entries, option); }
void SortJobMgrLclFiles(std::vector<JobMgrLclFile*>& entries, int option) { SortLcl(entries, option); }
void SortJobMgrRmtFiles(std::vector<std::unique_ptr<JobMgrRmtFile>>& entries, int option) { SortRmt(entries, option); }
void SortJobMgrRmtFiles(std::vector<JobMgrRmtFile*>& entries, int option) { SortRmt(entries, option); }

std::vector<std::pair<std::string, std::string>> JobMgrSortEntries(std::string_view form) {
    std::vector<std::pair<std::string, std::string>> entries;
    vorla::TextTable* table = vorla::GetTextTable();
    for (int i = 0; i < kJobMgrSortOptions; ++i) {
        const std::string attribute = "Sort" + std::to_string(i + 1);
        entries.emplace_back(JobMgrSortCodeOf(i), table ? table->GetDialogText(form, attribute, "") : attribute);
    }
    return entries;
}

std::string ReadJobMgrSortCode(std::string_view section, std::string_view key) {
    std::string value;
    ReadCommonGuiSysSetting(section, key, kJobMgrDefaultSortCode, value, 100, 1, 0);
    if (value.empty()) value = std::string(kJobMgrDefaultSortCode);
    return value.substr(0, 1);
}

int JobMgrSortOptionFromCode(std::string_view code) {
    if (code.empty() || code[0] < '0' || code[0] >= '0' + kJobMgrSortOptions) return 0;
    return code[0] - '0';
}

std::string JobMgrSortCodeOf(int option) {
    if (option < 0 || option >= kJobMgrSortOptions) option = 0;
    return std::string(1, static_cast<char>('0' + option));
}

bool WriteJobMgrSortCode(std::string_view section, std::string_view key, int option) {
    return WriteCommonGuiSysSetting(section, key, JobMgrSortCodeOf(option)) != 0;
}
