// The record's printout: on the server (C0204) or as an HTML table printed here.
#include <cstdlib>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AListBox.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintJobRunner.h"

namespace vorla::catalog {

namespace {

void EscapeXml(std::string& text) {
    PrintManager::EscapeXmlInPlace(text);
}

std::string Escaped(std::string_view text) {
    std::string out(text);
    EscapeXml(out);
    return out;
}

// Cuts UTF-8 text to at most limit bytes without splitting a character: text[end] is the first
// byte to be dropped, and while that is a continuation byte the cut moves left. With limit 4,
// "abc" followed by a two-byte character (5 bytes in all) comes back as "abc".
std::string CutWhole(std::string text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// Without a text table the key itself serves as the column heading.
std::string ColumnText(std::string_view key) {
    if (TextTable* t = GetTextTable())
        return t->GetDialogText("DocPrint", key, "");
    return std::string(key);
}

}  // namespace

std::string CatalogDocument::InternalPrintHtml(std::string_view fileText, std::string_view fontSetting,
                                               std::string_view column1, std::string_view column2) {
    // The setting is two digits of size followed by the font family, so "03Courier New" gives 3
    // and "Courier New". A missing or zero size is left out of the styles altogether.
    const int size = fontSetting.size() >= 2 ? std::atoi(std::string(fontSetting.substr(0, 2)).c_str()) : 0;
    const std::string family = Escaped(fontSetting.size() > 2 ? fontSetting.substr(2) : std::string_view());
    const std::string sizeText = size > 0 ? std::to_string(size) : std::string();
    std::string html =
        "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n";
    html += "<style type=\"text/css\">pre {background-color:white; font-family:\"" + family + "\";";
    if (size > 0)
        html += " font-size:\"" + sizeText + "\";";
    html += " color:black}</style></head>\n<body>\n";
    html += "<table width=\"100%\" border=\"1\" style=\"font-family:" + family;
    if (size > 0)
        html += "; font-size:" + sizeText;
    html +=
        "\">\n<tr>\n<th>\n" + Escaped(column1) + "\n</th>\n<th>\n" + Escaped(column2) + "\n</th>\n</tr>\n";
    std::string_view rest = fileText;
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        std::string line(rest.substr(0, nl));
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.size() < 7)
            continue;
        if (line.size() == 7)
            line += ' ';
        // A line is five characters of tag and indicators, a blank, the script character, a blank
        // and the text. With both blanks gone "24510 L $$aTitle" reads "24510L$$aTitle": the tag
        // ends before position 5 and the text starts at 6.
        line.erase(5, 1);  // the blanks around the script character
        if (line.size() > 6)
            line.erase(6, 1);
        if (line.compare(0, 5, "CAT  ") == 0)
            continue;
        std::string tag = line.substr(0, 5);
        while (!tag.empty() && tag.back() == ' ') tag.pop_back();
        const std::string text = line.size() > 6 ? line.substr(6) : std::string();
        if (text.empty())
            continue;
        std::string cell;
        for (std::size_t i = 0; i < text.size();) {
            // Turns subfield marks into readable ones: "$$aTitle$$bRest" becomes "|a Title |b
            // Rest". A mark needs a code after it, so "$$" at the very end is copied as plain
            // text.
            if (text.compare(i, 2, "$$") == 0 && i + 2 < text.size()) {
                cell += i == 0 ? "|" : " |";
                cell += text[i + 2];
                cell += ' ';
                i += 3;
                while (i < text.size() && text[i] == ' ') ++i;
                continue;
            }
            cell += text[i++];
        }
        // The cut comes before the escaping, because a later one could fall inside an entity and
        // leave broken markup. The limit therefore counts unescaped bytes.
        cell = CutWhole(cell, 3994);
        EscapeXml(cell);
        html += "<tr>\n<td nowrap>\n" + Escaped(tag) + "\n</td>\n<td style=\"word-wrap: break-word;\">\n" +
                cell + "\n</td>\n</tr>\n";
    }
    html += "</table>\n</body>\n</html>\n";
    return html;
}

// Prints from the local file, not from memory, so SaveLocal has to come first for the latest edits
// to appear on paper. Returns 1 once the job is handed over, 0 when a step before that fails.
int CatalogDocument::PrintInternal() {
    SaveLocal();
    const auto bytes = platform::ReadFile(LocalPath());
    if (!bytes) {
        ShowMessage(owner_, "CanNotOpenDocument", "s", {fileName_});
        return 0;
    }
    std::string font;
    ReadCommonSetting("ListBoxPrintout", "Font", "03Courier New", font, 256, 3, 0);
    std::string path;
    MakeTempFileName(path);
    if (path.empty())
        return 0;
    path += ".htm";
    if (!platform::WritePrivateFile(
            path, InternalPrintHtml(*bytes, font, ColumnText("Print.Col1"), ColumnText("Print.Col2"))))
        return 0;
    PrintManager* manager = GetPrintManager();
    if (manager == nullptr)
        return 0;
    ListPrintJob job;
    job.path = path;
    job.printSetup = manager->Params().setup;
    job.startJobRunner = true;
    PrintListPrintout(job);
    return 1;
}

int CatalogDocument::Print(const std::string& printout) {
    PrintManager* manager = GetPrintManager();
    // Must precede the request, which sends these settings along through RequestParams(). Without
    // a manager the request goes out with default parameters.
    if (manager != nullptr)
        manager->LoadPrintoutParams("DocPrint");
    if (printout.compare(0, 8, "INTERNAL") == 0) {
        PrintInternal();
        return 1;
    }
    auto& request = C0204Request::Instance();
    long cursorLine = 0;
    if (BuildDocumentBlock(request.Block(), cursorLine, false) != 1)
        return 0;
    requests::RequestResult out;
    BeginServerWait();
    request.Execute(out, db_, printout,
                    manager != nullptr ? manager->RequestParams() : requests::PrintoutParams{});
    EndServerWait();
    if (out.status != 0) {
        ShowRequestError(owner_, out, true);
        return 0;
    }
    // With no print manager, or no file named in the reply, nothing is left to print here and the
    // call counts as done.
    if (manager == nullptr || request.FileName().empty())
        return 1;
    return manager->PrintServerFile(db_, request.FileName(), 1) != 0 ? 1 : 0;
}

}  // namespace vorla::catalog
