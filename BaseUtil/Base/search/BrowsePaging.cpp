// Heading lines, button states and the paging window of the browse form.
#include "search/BrowsePaging.h"

#include <algorithm>
#include <charconv>

#include "forms/AListBox.h"

namespace {

std::string_view Slice(std::string_view text, std::size_t start, std::size_t width) {
    if (start >= text.size()) {
        return {};
    }
    return text.substr(start, std::min(width, text.size() - start));
}

bool Flag(std::string_view text, std::size_t at) { return at < text.size() && text[at] == 'Y'; }

long Number(std::string_view field) {
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    long value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    return ec == std::errc() && end == field.data() + field.size() ? value : 0;
}

}  // namespace

BrowseLine ParseBrowseLine(std::string_view text, bool external) {
    BrowseLine line;
    std::string_view kind = Slice(text, 0, 5);
    while (!kind.empty() && kind.back() == ' ') kind.remove_suffix(1);
    line.kind = std::string(kind);
    line.documents = Flag(text, 5);
    line.references = Flag(text, 6);
    line.headingSet = Flag(text, 7);
    line.relink = text.size() > 8 ? text[8] : ' ';
    if (external) {
        line.term = std::string(Slice(text, 10, text.size()));
    } else {
        line.headingNumber = Number(Slice(text, 10, 9));
        line.accNumber = Number(Slice(text, 19, 9));
    }
    return line;
}

BrowseButtons BrowseButtonStates(bool external, const std::vector<BrowseLine>& selected, bool correctionDialogs) {
    BrowseButtons b;
    if (external) {
        b.show = !selected.empty();
        b.catalog = -1;
        return b;
    }
    if (selected.empty()) {
        return b;
    }
    b.show = b.saveSet = true;
    b.catalog = 1;
    const bool allAcc = std::all_of(selected.begin(), selected.end(), [](const BrowseLine& l) { return l.kind == "ACC"; });
    const bool anyReferences =
        std::any_of(selected.begin(), selected.end(), [](const BrowseLine& l) { return l.references; });
    const bool anyFixed = std::any_of(selected.begin(), selected.end(), [](const BrowseLine& l) { return l.relink == 'N'; });
    b.correct = correctionDialogs && allAcc && !(anyReferences && anyFixed);
    if (selected.size() == 1) {
        const BrowseLine& l = selected.front();
        b.correctDisplay = correctionDialogs && l.kind == "ACC" && !l.references;
        b.expand = l.references;
        b.briefRecs = l.headingSet;
        b.relink = l.relink != 'N';
    }
    return b;
}

int BrowseListMode(bool previousPage, bool nextPage) {
    if (previousPage && nextPage) return 1;
    if (previousPage) return 2;
    if (nextPage) return 3;
    return 4;
}

int InsertBrowsePageAtTop(AListBox& list, const std::vector<std::string>& reply) {
    const int n = static_cast<int>(reply.size());
    if (n <= 1) {
        return 0;
    }
    const int caret = list.GetCurSel();
    for (int i = 1; i < n; ++i) {
        list.InsertLine(reply[static_cast<std::size_t>(i)], i - 1);
    }
    const int added = n - 1;
    if (list.GetCount() > kBrowseWindowLines) {
        for (int i = 0; i < n && list.GetCount() > 0; ++i) {
            list.DeleteLine(list.GetCount() - 1);
        }
    }
    if (caret >= 0) {
        list.SetCurSel(caret == 0 ? std::min(n - 1, list.GetCount() - 1)
                                  : std::min(caret + added, list.GetCount() - 1));
    }
    list.SetTopIndex(std::min(added - 1, list.GetCount() - 1));
    return added;
}

int AppendBrowsePage(AListBox& list, const std::vector<std::string>& reply) {
    const int n = static_cast<int>(reply.size());
    if (n <= 1) {
        return 0;
    }
    const int caret = list.GetCurSel();
    const int top = list.GetTopIndex();
    for (int i = 1; i < n; ++i) {
        list.AddLine(reply[static_cast<std::size_t>(i)]);
    }
    if (list.GetCount() > kBrowseWindowLines) {
        for (int i = 0; i < n && list.GetCount() > 0; ++i) {
            list.DeleteLine(0);
        }
        if (caret >= 0) {
            list.SetCurSel(std::max(0, caret - n + 1));
        }
        list.SetTopIndex(std::max(0, top - n + 1));
    }
    return n - 1;
}

bool KeepFillingBrowseList(int linesAdded, int lineCount) {
    return linesAdded > 0 && lineCount < kBrowseWindowLines;
}

BrowseSelection CollectBrowseSelection(const std::vector<BrowseLine>& selected, bool includeBib, bool external) {
    BrowseSelection out;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const BrowseLine& line = selected[i];
        out.anyDocuments = out.anyDocuments || line.documents;
        out.kind = line.kind;
        if (i >= kMaxBrowseSelection) {
            out.cut = true;
            continue;
        }
        if (external) {
            out.terms.push_back(line.term);
        } else {
            out.numbers.push_back(line.kind == "ACC" && includeBib ? line.accNumber : line.headingNumber);
        }
    }
    return out;
}

std::string WithoutBracketedPart(std::string_view text) {
    const std::size_t open = text.find('[');
    if (open == std::string_view::npos) {
        return std::string(text);
    }
    const std::size_t close = text.find(']', open);
    if (close == std::string_view::npos) {
        return std::string(text);
    }
    return std::string(text.substr(0, open)) + std::string(text.substr(close + 1));
}
