// Printout sections to HTML: plain text pages, XML through the form's stylesheet
// (Saxon, run as an outside Java program) or the form's HTML template, and the
// small text services they share.
#include <algorithm>
#include <cctype>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/process/ProgramRun.h"
#include "platform/text/CodePages.h"
#include "platform/win/Application.h"
#include "platform/win/MessageBox.h"
#include "print/PrintManager.h"
#include "print/manager/PrintCommands.h"
#include "print/manager/PrintoutReader.h"
#include "print/manager/XmlTemplateFiller.h"

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Setting(const char* section, const char* key, const char* def) {
    std::string v;
    ReadCommonSetting(section, key, def, v, 256, 1, 0);
    return v;
}

// Charset names as HTML pages and mail give them, to the code pages the converter knows.
int CodePageOfCharset(const std::string& name) {
    static const struct {
        const char* name;
        int page;
    } table[] = {{"DIN_66003", 20106},   {"NS_4551-1", 20108},      {"SEN_850200_B", 20107},
                 {"_autodetect", 50932}, {"_autodetect_kr", 50949}, {"big5", 950},
                 {"csISO2022JP", 50221}, {"euc-kr", 51949},         {"gb2312", 936},
                 {"hz-gb-2312", 52936},  {"ibm852", 852},           {"ibm866", 866},
                 {"irv", 20105},         {"iso-2022-jp", 50220},    {"iso-2022-kr", 50225},
                 {"iso-8859-1", 28591},  {"iso-8859-2", 28592},     {"iso-8859-3", 28593},
                 {"iso-8859-4", 28594},  {"iso-8859-5", 28595},     {"iso-8859-6", 28596},
                 {"iso-8859-7", 28597},  {"iso-8859-8", 28598},     {"koi8-r", 20866},
                 {"ks_c_5601", 949},     {"shift-jis", 932},        {"unicode", 1200},
                 {"unicodeFEFF", 1201},  {"utf-7", 65000},          {"utf-8", 65001},
                 {"windows-1250", 1250}, {"windows-1251", 1251},    {"windows-1252", 1252},
                 {"windows-1253", 1253}, {"windows-1254", 1254},    {"windows-1255", 1255},
                 {"windows-1256", 1256}, {"windows-1257", 1257},    {"windows-1258", 1258},
                 {"windows-874", 874},   {"x-euc", 51932},          {"x-user-defined", 50000}};
    for (const auto& e : table) {
        if (vorla::platform::EqualsNoCase(name, e.name))
            return e.page;
    }
    return 0;
}

bool Readable(const std::string& path) {
    return vorla::platform::FileExists(path) && vorla::platform::ReadFile(path);
}

std::string WithPrefix(const std::string& path, const char* prefix) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? prefix + path
                                      : path.substr(0, slash + 1) + prefix + path.substr(slash + 1);
}

}  // namespace

// --- XML entities -------------------------------------------------------------------------------

int PrintManager::EscapeXml(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    int growth = static_cast<int>(out.size() - text.size());
    text.swap(out);
    return growth;
}

void PrintManager::EscapeXmlInPlace(std::string& text) {
    EscapeXml(text);
}

void PrintManager::UnescapeXml(std::string& text) {
    static const std::pair<const char*, char> entities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool done = false;
        if (text[i] == '&') {
            for (const auto& [name, c] : entities) {
                std::size_t n = std::char_traits<char>::length(name);
                if (text.compare(i, n, name) == 0) {
                    out += c;
                    i += n;
                    done = true;
                    break;
                }
            }
        }
        if (!done)
            out += text[i++];
    }
    text.swap(out);
}

// --- Form header, stylesheets and templates ------------------------------------------------------

int PrintManager::ReadFormHeader(const std::string& path, FormHeader& header) {
    header = FormHeader{};
    auto lines = printout::ReadLines(path, 20, true);
    if (!lines) {
        Message("ErrorOpenInput", "s", {path});
        return 0;
    }
    for (const auto& line : *lines) {
        if (line.rfind("<section-", 0) == 0)
            break;
        auto take = [&](const char* a, const char* b, std::string& out) {
            if (auto v = printout::TagValue(line, a, b)) {
                out = *v;
                while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
            }
        };
        take("<form-name>", "</form-name>", header.name);
        take("<form-format>", "</form-format>", header.format);
        take("<form-language>", "</form-language>", header.language);
    }
    printout::CutText(header.name, 99);
    printout::CutText(header.format, 9);
    printout::CutText(header.language, 9);
    // The three become file names: one that could leave the templates folder counts as missing.
    if (!IsSafeNamePart(header.name)) {
        Message("FormNameMissing");
        return 0;
    }
    if (!IsSafeNamePart(header.format)) {
        Message("FormFormatMissing");
        return 0;
    }
    if (!IsSafeNamePart(header.language)) {
        Message("FormLanguageMissing");
        return 0;
    }
    header.name = Lower(header.name);
    header.format = Lower(header.format);
    header.language = Lower(header.language);
    return 1;
}

namespace {
int FindFormFile(const std::string& library, const PrintManager::FormHeader& h, const char* ext,
                 std::string& path) {
    path.clear();
    if (!IsSafeNamePart(library))
        return 0;
    for (const std::string& language : {h.language, std::string("eng")}) {
        for (const std::string& name : {h.name + "-" + h.format + ext, h.name + ext}) {
            std::string candidate;
            MakeProfileCommonPath(candidate, {"files", library, "PrintTemplates", language, name});
            if (!candidate.empty() && Readable(candidate)) {
                path = candidate;
                return 1;
            }
        }
    }
    return 0;
}
}  // namespace

int PrintManager::FindXslStylesheet(const std::string& library, const FormHeader& header, std::string& path) {
    if (FindFormFile(library, header, ".xsl", path) == 1)
        return 1;
    Message("FormXslMissing", "s s s", {header.name, header.format, header.language});
    return 0;
}

int PrintManager::FindHtmlTemplate(const std::string& library, const FormHeader& header, std::string& path) {
    if (FindFormFile(library, header, ".html", path) == 1)
        return 1;
    Message("FormHtmlTemplateMissing", "s s s", {header.name, header.format, header.language});
    return 0;
}

int PrintManager::FindMailStylesheet(const std::string& stylesheet, std::string& path) {
    path = WithPrefix(stylesheet, "mail-");
    return Readable(path) ? 1 : 0;
}

int PrintManager::MakePlainStylesheet(const std::string& stylesheet, std::string& path, int& created) {
    path = WithPrefix(stylesheet, "plain-");
    created = 0;
    if (Readable(path))
        return 1;
    auto lines = printout::ReadLines(stylesheet, static_cast<std::size_t>(-1), false);
    if (!lines) {
        vorla::ShowMessage(owner_, "ErrorOpenInput", "s", {stylesheet});
        return 0;
    }
    std::string text;
    for (const auto& line : *lines) {
        text += line.find("\"funcs.xsl\"") != std::string::npos ? "<xsl:include href=\"plain-funcs.xsl\"/>"
                                                                : line;
        text += '\n';
    }
    if (vorla::platform::CreateNewPrivateFile(path, text) != vorla::platform::NewFileResult::Created) {
        vorla::ShowMessage(owner_, "ErrorOpenInput", "s", {path});
        return 0;
    }
    created = 1;
    return 1;
}

// --- Saxon ------------------------------------------------------------------------------------

std::string PrintManager::JavaHeapOption(unsigned long long bytes) {
    constexpr unsigned long long kMiB = 1024ULL * 1024ULL;
    if (bytes <= 2 * kMiB)
        return {};
    // 15 MB for every started MiB of data; a smaller heap than the runtime's own
    // default would only make larger printouts fail, so none is given below 256 MB.
    unsigned long long megabytes = 15 * ((bytes + kMiB - 1) / kMiB);
    if (megabytes < 256)
        return {};
    return "-Xmx" + std::to_string(megabytes) + "m";
}

int PrintManager::RunXslTransform(const std::string& stylesheet, const std::string& xml,
                                  const std::string& output) {
    std::string name = Setting("PrintExecute", "SaxonVersion", "Saxon8.jar");
    printout::CutText(name, 19);
    auto dot = name.find_last_of('.');
    if (dot == std::string::npos || name.size() - dot - 1 < 2 || !IsSafeNamePart(name)) {
        Message("SaxonExecuteError");
        return 0;
    }
    if (!vorla::platform::EqualsNoCase(name.substr(dot + 1), "jar"))
        name = "saxon8.jar";
    std::string archive;
    MakeCommonPath(archive, {"bin", name});
    archive = vorla::platform::ResolvePath(archive);
    if (!vorla::platform::FileExists(archive)) {
        Message("SaxonExecuteError");
        return 0;
    }
    std::vector<std::string> args;
    unsigned long long size = 0;
    if (auto bytes = vorla::platform::ReadFile(xml))
        size = bytes->size();
    if (std::string heap = JavaHeapOption(size); !heap.empty())
        args.push_back(heap);
    for (const char* a : {"-cp"}) args.push_back(a);
    args.push_back(archive);
    for (const char* a : {"net.sf.saxon.Transform", "-w0", "-o"}) args.push_back(a);
    args.push_back(output);
    args.push_back(xml);
    args.push_back(stylesheet);
    // Each run has an error file of its own in the private temporary folder.
    std::string errorFile;
    if (!NewTempFileName(errorFile)) {
        Message("SaxonExecuteError");
        return 0;
    }
    long seconds = std::strtol(Setting("PrintExecute", "SaxonTimeout", "300").c_str(), nullptr, 10);
    if (seconds <= 0)
        seconds = 300;
    auto outcome = vorla::platform::process::RunProgramAndWait(
        "java", args, errorFile, static_cast<int>(std::min<long>(seconds, 86400) * 1000),
        [] { vorla::win::PumpWaitingMessages(); });
    if (outcome.startResult < 32 || outcome.timedOut) {
        vorla::platform::RemoveFile(errorFile);
        Message("SaxonExecuteError");
        return 0;
    }
    if (outcome.exitCode == 0) {
        vorla::platform::RemoveFile(errorFile);
        return 1;
    }
    Message("ParseXmlXsl");
    if (log_ != nullptr) {
        *log_ << "------------------------------ Start XML/XSL error report ------------------------------\n";
        auto lines = printout::ReadLines(errorFile, 10, false);
        for (std::size_t i = 0; lines && i < lines->size() && i < 9; ++i) {
            std::string l = (*lines)[i];
            printout::CutText(l, 999);
            *log_ << l << "\n";
        }
        if (lines && lines->size() >= 10) {
            *log_ << "Additional errors exist..........................\n" << std::string(49, '.') << "\n";
        }
        *log_ << "------------------------------ End XML/XSL error report ------------------------------\n";
        vorla::platform::RemoveFile(errorFile);
    } else {
        std::string editor = Setting("PrintExecute", "ERROR_EDITOR", "xdg-open");
        int result = 0;
        std::string command;
        for (const std::string& file : {errorFile, xml, stylesheet}) {
            command = editor + " " + QuoteArgument(file);
            result = StartCommandLine(command);
        }
        ShowWinExecError(result, command);
    }
    return 0;
}

int PrintManager::ConvertToMailCharset(const std::string& input, const std::string& output) {
    auto lines = printout::ReadLines(input, static_cast<std::size_t>(-1), false);
    if (!lines)
        return 0;
    int page = CodePageOfCharset("utf-8");
    std::string text;
    for (std::size_t i = 1; i < lines->size(); ++i) {
        std::string line = (*lines)[i];
        UnescapeXmlInPlace(line);
        if (page != 65001) {
            auto wide = vorla::platform::CodePageToWide(65001, line);
            auto bytes = wide ? vorla::platform::WideToCodePage(page, *wide) : std::nullopt;
            if (bytes)
                line = *bytes;
        }
        text += line + "\n";
    }
    return vorla::platform::WritePrivateFile(output, text) ? 1 : 0;
}

// --- XML sections -----------------------------------------------------------------------------

int PrintManager::PrintXmlXslSection(const std::string& library, const std::string& sectionPath,
                                     PrintJobDescriptor job) {
    if (!job.message.empty() && log_ == nullptr &&
        vorla::ShowMessage(owner_, "PrintUtilMessageForcePreview", "s", {job.message}) == 1)
        job.printMethod = PRINT_METHOD_PREVIEW;
    std::string data, mailData;
    if (StripSectionHeaders(sectionPath, data) == 0)
        return 0;
    if (StripSectionHeaders(sectionPath, mailData) == 0) {
        vorla::platform::RemoveFile(data);
        return 0;
    }
    FormHeader header;
    std::string stylesheet;
    if (ReadFormHeader(data, header) == 0 || FindXslStylesheet(library, header, stylesheet) == 0) {
        vorla::platform::RemoveFile(data);
        vorla::platform::RemoveFile(mailData);
        return 0;
    }
    std::string html;
    if (!NewTempHtmlFileName(html) || RunXslTransform(stylesheet, data, html) == 0) {
        vorla::platform::RemoveFile(data);
        vorla::platform::RemoveFile(mailData);
        return 0;
    }
    std::string mailHtml, plain;
    if (job.printMethod == PRINT_METHOD_MAIL || job.printMethod == PRINT_METHOD_BOTH) {
        std::string mailSheet;
        if (FindMailStylesheet(stylesheet, mailSheet) == 1) {
            if (!NewTempMailFileName(mailHtml) || RunXslTransform(mailSheet, mailData, mailHtml) == 0)
                return 0;
        }
        std::string plainSheet;
        int created = 0;
        if (MakePlainStylesheet(stylesheet, plainSheet, created) == 1) {
            std::string p;
            bool ok = NewTempPlainFileName(p) && RunXslTransform(plainSheet, data, p) == 1;
            if (created)
                vorla::platform::RemoveFile(plainSheet);
            if (!ok)
                return 0;
            plain = ConvertToMailCharset(p, p + "2") == 1 ? p + "2" : p;
        }
    }
    vorla::platform::RemoveFile(mailData);
    vorla::platform::RemoveFile(data);
    return PrintHtml(owner_, html, plain.empty() ? nullptr : plain.c_str(),
                     mailHtml.empty() ? nullptr : mailHtml.c_str(), job) == 0
               ? -1
               : 1;
}

int PrintManager::PrintXmlToHtmlSection(const std::string& library, const std::string& sectionPath,
                                        PrintJobDescriptor job) {
    std::string data;
    if (StripSectionHeaders(sectionPath, data) == 0)
        return 0;
    FormHeader header;
    std::string templ;
    if (ReadFormHeader(data, header) == 0 || FindHtmlTemplate(library, header, templ) == 0) {
        vorla::platform::RemoveFile(data);
        return 0;
    }
    std::string html;
    if (!NewTempHtmlFileName(html)) {
        vorla::platform::RemoveFile(data);
        return 0;
    }
    XmlTemplateFiller filler(data, templ, html);
    int ok = filler.Run();
    vorla::platform::RemoveFile(data);
    if (ok == 0) {
        vorla::win::MessageBox(owner_, filler.Error(), "", 0);
        return 0;
    }
    return PrintHtml(owner_, html, nullptr, nullptr, job) == 0 ? -1 : 1;
}

// --- Plain sections ---------------------------------------------------------------------------

int PrintManager::ReadPlainFont(const std::string& sectionPath, int& size, std::string& face,
                                std::string& charset) {
    size = 16;
    face = "Courier New";
    charset = "iso-8859-1";
    auto lines = printout::ReadLines(sectionPath, 20, true);
    if (!lines)
        return 0;
    for (const auto& line : *lines) {
        if (line.rfind("## - PLAIN,", 0) != 0)
            continue;
        std::string code = line.substr(11);
        if (code.empty() || code.size() > 20 || !IsSafeNamePart(code))
            break;
        std::string font;
        ReadCommonSetting("PlainTextPrintout", "Font" + code, "16Courier New", font, 256, 3, 0);
        int n = std::atoi(font.substr(0, 2).c_str());
        if (n > 0)
            size = n;
        if (font.size() > 2)
            face = font.substr(2);
        ReadCommonSetting("PlainTextPrintout", std::string("Charset") + code[0], "iso-8859-1", charset, 256,
                          1, 0);
        break;
    }
    return 1;
}

int PrintManager::PlainToHtml(const std::string& sectionPath, std::string& htmlPath) {
    int size = 16;
    std::string face, charset;
    if (ReadPlainFont(sectionPath, size, face, charset) == 0) {
        Message("ErrorOpenInput", "s", {sectionPath});
        return 0;
    }
    std::ifstream in(sectionPath, std::ios::binary);
    if (!in) {
        Message("ErrorOpenInput", "s", {sectionPath});
        return 0;
    }
    // The face and charset come from settings and become part of the page: no quote
    // may end their attribute.
    auto clean = [](std::string s) {
        s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '"' || c == '<' || c == '>'; }),
                s.end());
        return s;
    };
    std::string page =
        "<html>\n<head>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" + clean(charset) +
        "\">\n<style type=\"text/css\">pre{background-color:white;font-family:\"" + clean(face) +
        "\";font-size:" + std::to_string(size) + ";color:black;}</style></head>\n<body>\n<pre>\n";
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (printout::IsHeaderLine(line))
            continue;
        EscapeXml(line);  // the text is shown as text, never read as markup
        page += line + "\n";
    }
    page += "</pre>\n</body>\n</html>\n";
    if (!NewTempHtmlFileName(htmlPath) || !vorla::platform::WritePrivateFile(htmlPath, page)) {
        Message("ErrorOpenTemp", "s", {htmlPath});
        return 0;
    }
    return 1;
}

int PrintManager::ReadHtmlCharset(const std::string& sectionPath, std::string& charset) {
    charset = "iso-8859-1";
    auto lines = printout::ReadLines(sectionPath, 20, true);
    if (!lines)
        return 0;
    if (std::find(lines->begin(), lines->end(), "## - HTML") == lines->end())
        return 0;
    for (auto line : *lines) {
        printout::CutText(line, 100);
        auto at = line.find("charset=");
        if (line.find("<META HTTP-EQUIV") == std::string::npos || at == std::string::npos)
            continue;
        std::string rest = line.substr(at + 8);
        charset = rest.substr(0, rest.find('"'));
        return 1;
    }
    return 1;
}

bool PrintManager::IsUtf8Section(const std::string& sectionPath) {
    PrintJobDescriptor job;
    ParseSectionHeader(sectionPath, job);
    if (job.printType == PRINT_TYPE_XML_TO_HTML || job.printType == PRINT_TYPE_XML_XSL)
        return true;
    std::string charset;
    if (job.printType == PRINT_TYPE_PLAIN) {
        int size;
        std::string face;
        ReadPlainFont(sectionPath, size, face, charset);
        return vorla::platform::EqualsNoCase(charset, "utf-8");
    }
    if (job.printType == PRINT_TYPE_HTML) {
        return ReadHtmlCharset(sectionPath, charset) == 1 && vorla::platform::EqualsNoCase(charset, "utf-8");
    }
    return false;
}
