#include "catalog/recedit/TextModeCommand.h"

#include <algorithm>
#include <cctype>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/recedit/RecordEditor.h"
#include "core/TextTable.h"

namespace vorla::catalog {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> SplitBlanks(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t blank = text.find(' ', pos);
        parts.push_back(text.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos));
        if (blank == std::string::npos)
            break;
        pos = blank + 1;
    }
    return parts;
}

bool TagMatches(const DocumentEntry& entry, const std::string& pattern) {
    const std::string tag = entry.TagText();
    for (std::size_t i = 0; i < 5; ++i)
        if (pattern[i] != '#' && pattern[i] != tag[i])
            return false;
    return true;
}

int SearchTag(RecordEditor& editor, const TextModeCommand::Parameter& p) {
    CatalogDocument& d = *editor.Document();
    if (p.value.size() > 5) {
        ShowMessage(&editor, "TextModeInvalidData", "s s", {p.value, p.name});
        return 0;
    }
    std::string pattern = p.value;
    pattern.resize(5, '#');
    const int count = d.EntryCount();
    const int start = std::clamp(d.cursorEntry, 0, count - 1);
    for (int k = 0; k < count; ++k) {
        const int i = (start + k) % count;
        const DocumentEntry& e = d.Entry(i);
        if (!e.IsContinuation() && TagMatches(e, pattern)) {
            d.SaveUndoState();
            d.cursorEntry = d.anchorEntry = d.endEntry = i;
            d.cursorColumn = d.anchorColumn = d.endColumn = 1;
            editor.ScrollToCursor();
            return 1;
        }
    }
    ShowMessage(&editor, "TextModeNotFound", "s s", {p.name, p.value});
    return 0;
}

int SearchSubfield(RecordEditor& editor, const TextModeCommand::Parameter& p) {
    CatalogDocument& d = *editor.Document();
    if (p.value.size() > 1) {
        ShowMessage(&editor, "TextModeInvalidData", "s s", {p.value, p.name});
        return 0;
    }
    const char32_t code = p.value.empty() ? U' ' : static_cast<unsigned char>(p.value[0]);
    int found = -1;
    if (d.Entry(d.cursorEntry).code == code && d.cursorColumn < DocumentEntry::kTextColumn) {
        found = d.cursorEntry;
    } else {
        for (int i = d.cursorEntry + 1; i < d.EntryCount() && d.Entry(i).IsContinuation(); ++i) {
            if (d.Entry(i).code == code) {
                found = i;
                break;
            }
        }
    }
    if (found < 0) {
        ShowMessage(&editor, "TextModeNotFound", "s s", {p.name, p.value});
        return 0;
    }
    d.SaveUndoState();
    d.cursorEntry = d.anchorEntry = d.endEntry = found;
    d.cursorColumn = d.anchorColumn = d.endColumn = 6;
    editor.ScrollToCursor();
    return 1;
}

}  // namespace

bool TextModeCommand::Parse(const std::string& line, Parsed& parsed) {
    parsed = {};
    const std::size_t blank = line.find(' ');
    if (line.empty() || blank == std::string::npos)
        return false;
    Parsed out;
    out.operation = Lower(line.substr(0, blank));
    const auto parts = SplitBlanks(line.substr(blank + 1));
    for (std::size_t i = 0; i < parts.size() && i < static_cast<std::size_t>(kMaxParameters); ++i) {
        const std::string& part = parts[i];
        const std::size_t eq = part.find('=');
        if (part.empty() || eq == std::string::npos)
            return false;
        Parameter p{Lower(part.substr(0, eq)), part.substr(eq + 1)};
        std::replace(p.value.begin(), p.value.end(), '^', ' ');
        // Names and values past their room are refused, never cut into another name.
        if (p.name.size() > kMaxName || p.value.size() > kMaxValue)
            return false;
        out.parameters.push_back(std::move(p));
    }
    parsed = std::move(out);
    return true;
}

int TextModeCommand::Execute(RecordEditor& editor) {
    CatalogDocument* d = editor.Document();
    if (d == nullptr || d->EntryCount() == 0)
        return 0;
    Parsed parsed;
    if (!Parse(EncodeUtf8(d->commandLine), parsed)) {
        ShowMessage(&editor, "TextModeParseError", "");
        return 0;
    }
    const Parameter first = parsed.parameters.empty() ? Parameter{} : parsed.parameters.front();
    if (parsed.operation == "search") {
        if (first.name == "tag")
            return SearchTag(editor, first);
        if (first.name == "sf")
            return SearchSubfield(editor, first);
        if (first.name == "text")
            return editor.FindText(first.value);
        ShowMessage(&editor, "TextModeInvalidParam", "s s", {first.name, parsed.operation});
        return 0;
    }
    if (parsed.operation == "print") {
        if (first.name != "format") {
            ShowMessage(&editor, "TextModeInvalidParam", "s s", {first.name, parsed.operation});
            return 0;
        }
        d->Print(first.value);
        d->SaveLocal();
        return 1;
    }
    if (parsed.operation == "fix") {
        if (first.name != "proc") {
            ShowMessage(&editor, "TextModeInvalidParam", "s s", {first.name, parsed.operation});
            return 0;
        }
        return editor.RunFixRoutine(first.value);
    }
    ShowMessage(&editor, "TextModeInvalidOpCode", "s", {parsed.operation});
    return 0;
}

}  // namespace vorla::catalog
