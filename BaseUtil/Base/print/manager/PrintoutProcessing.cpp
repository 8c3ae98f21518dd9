// From the server's printout file to the print-jobs runner: download, cutting into
// section files, naming, the section header vocabulary and the section handlers for
// plain, HTML, message and empty sections.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/fs/FileMoves.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/win/Application.h"
#include "print/PrintManager.h"
#include "print/manager/PrintStatusWindow.h"
#include "print/manager/PrintoutReader.h"

namespace printout {

std::optional<std::vector<std::string>> ReadLines(const std::string& path, std::size_t maxLines, bool trim) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < maxLines && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (trim) {
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::optional<std::string> TagValue(std::string_view line, std::string_view start, std::string_view end) {
    auto a = line.find(start);
    if (a == std::string_view::npos)
        return std::nullopt;
    auto b = line.find(end, a + start.size());
    if (b == std::string_view::npos)
        return std::nullopt;
    return std::string(line.substr(a + start.size(), b - a - start.size()));
}

void CutText(std::string& text, std::size_t size) {
    if (text.size() <= size)
        return;
    std::size_t n = size;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    text.resize(n);
}

}  // namespace printout

namespace {

using printout::IsHeaderLine;

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// The section header vocabulary of sections that are not XML: each rule is one header
// line, matched as the whole line or as its start; the rest of the line is its value.
struct HeaderState {
    PrintJobDescriptor& job;
    bool messageSeen = false;
    bool stop = false;
};
struct HeaderRule {
    const char* text;
    bool wholeLine;
    void (*apply)(HeaderState& s, std::string_view rest);
};
const HeaderRule kHeaderRules[] = {
    {"## - EXECUTE ", false,
     [](HeaderState& s, std::string_view rest) {
         s.job.printType = PRINT_TYPE_EXECUTE;
         s.job.command = std::string(rest);
         s.stop = true;  // the first command wins; nothing after it is examined
     }},
    {"## - HTML", true,
     [](HeaderState& s, std::string_view) {
         if (!s.messageSeen)
             s.job.printType = PRINT_TYPE_HTML;
     }},
    {"## - MESSAGE", false,
     [](HeaderState& s, std::string_view rest) {
         if (s.messageSeen)
             return;
         s.messageSeen = true;
         s.job.printType = PRINT_TYPE_MESSAGE;
         long seconds = !rest.empty() && rest[0] == ' '
                            ? std::strtol(std::string(rest.substr(1)).c_str(), nullptr, 10)
                            : 0;
         s.job.messageSeconds =
             static_cast<int>(std::clamp<long>(seconds, 0, PrintManager::kMaxMessageSeconds));
     }},
    {"## - PREVIEW", true,
     [](HeaderState& s, std::string_view) { s.job.printMethod = PRINT_METHOD_PREVIEW; }},
    {"## - SAVE_AS", true, [](HeaderState& s, std::string_view) { s.job.printMethod = PRINT_METHOD_SAVEAS; }},
    {"## - EDIT", true, [](HeaderState& s, std::string_view) { s.job.printMethod = PRINT_METHOD_EDIT; }},
    {"## - EMAIL_ADDRESS ", false, [](HeaderState& s, std::string_view rest) { s.job.emailAddress = rest; }},
    {"## - SUBJECT ", false, [](HeaderState& s, std::string_view rest) { s.job.subject = rest; }},
};

// The tags of XML sections: {start, end, effect}.
struct TagRule {
    const char* start;
    const char* end;
    void (*apply)(PrintJobDescriptor& job, std::string& value);
};
const TagRule kTagRules[] = {
    {"<message>", "</message>", [](PrintJobDescriptor& j, std::string& v) { j.message = v; }},
    {"<display>", "</display>",
     [](PrintJobDescriptor& j, std::string&) { j.printMethod = PRINT_METHOD_PREVIEW; }},
    {"<saveas>", "</saveas>",
     [](PrintJobDescriptor& j, std::string&) { j.printMethod = PRINT_METHOD_SAVEAS; }},
    {"<email-address>", "</email-address>",
     [](PrintJobDescriptor& j, std::string& v) { j.emailAddress = v; }},
    {"<subject>", "</subject>", [](PrintJobDescriptor& j, std::string& v) { j.subject = v; }},
    {"<plain-html>", "</plain-html>",
     [](PrintJobDescriptor& j, std::string& v) {
         if (!v.empty())
             j.sendMethod = v[0];
     }},
};

const char* ExtensionOf(int type) {
    switch (type) {
        case PRINT_TYPE_PLAIN:
            return "plain";
        case PRINT_TYPE_XML_TO_HTML:
            return "xml2html";
        case PRINT_TYPE_EXECUTE:
            return "execute";
        case PRINT_TYPE_HTML:
            return "html";
        case PRINT_TYPE_XML_XSL:
            return "xmlxsl";
        case PRINT_TYPE_MESSAGE:
            return "message";
        default:
            return "prn";
    }
}

}  // namespace

// --- Header ---------------------------------------------------------------------------------

void PrintManager::ParseSectionHeader(const std::string& sectionPath, PrintJobDescriptor& job) {
    job = PrintJobDescriptor{};
    job.sendMethod = defaultSendMethod_;
    auto lines = printout::ReadLines(sectionPath, 20, true);
    if (!lines || lines->empty())
        return;
    for (auto& l : *lines) printout::CutText(l, 1999);
    const std::string& first = (*lines)[0];
    bool xml = lines->size() > 1 && (*lines)[1].find("xml version") != std::string::npos;
    if (xml) {
        if (first == "## - XML_TO_HTML") {
            job.printType = PRINT_TYPE_XML_TO_HTML;
        } else if (first == "## - XML_XSL") {
            job.printType = PRINT_TYPE_XML_XSL;
        } else {
            job.printType = PRINT_TYPE_EXECUTE;
            auto at = first.find("## - EXECUTE");
            job.command = at != std::string::npos ? TrimRight(first.substr(std::min(first.size(), at + 13)))
                                                  : first.substr(std::min<std::size_t>(5, first.size()));
        }
        job.printMethod = PRINT_METHOD_PRINT;
        for (std::size_t i = 1; i < lines->size(); ++i) {
            const std::string& line = (*lines)[i];
            if (line.rfind("<section-", 0) == 0)
                break;
            for (const auto& rule : kTagRules) {
                if (auto value = printout::TagValue(line, rule.start, rule.end)) {
                    UnescapeXmlInPlace(*value);
                    rule.apply(job, *value);
                }
            }
        }
    } else {
        job.printType = first == "## - EMPTY" ? PRINT_TYPE_EMPTY : PRINT_TYPE_PLAIN;
        HeaderState state{job};
        for (const auto& line : *lines) {
            for (const auto& rule : kHeaderRules) {
                std::string_view text(rule.text);
                bool match = rule.wholeLine ? line == text : line.rfind(text, 0) == 0;
                if (!match)
                    continue;
                rule.apply(state, std::string_view(line).substr(text.size()));
                break;
            }
            if (state.stop)
                break;
        }
    }
    printout::CutText(job.command, PrintJobDescriptor::kCommandSize);
    printout::CutText(job.emailAddress, PrintJobDescriptor::kAddressSize);
    printout::CutText(job.subject, PrintJobDescriptor::kSubjectSize);
    printout::CutText(job.message, PrintJobDescriptor::kMessageSize);
}

int PrintManager::DerivePrintoutName(const std::string& sectionPath, std::string& name) {
    name.clear();
    auto lines = printout::ReadLines(sectionPath, 20, true);
    if (!lines)
        return 0;
    for (const auto& line : *lines) {
        if (name.size() >= 30)
            break;
        if (line.rfind("##", 0) == 0)
            continue;
        bool wordStart = true;
        for (char c : line) {
            if (name.size() >= 30)
                break;
            if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) {
                name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                                  : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                wordStart = false;
            } else {
                wordStart = true;
            }
        }
    }
    return 1;
}

int PrintManager::StripSectionHeaders(const std::string& sectionPath, std::string& tempPath) {
    tempPath.clear();
    std::ifstream in(sectionPath, std::ios::binary);
    if (!in) {
        Message("ErrorOpenInput", "s", {sectionPath});
        return 0;
    }
    std::string body, line;
    bool inHeader = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (inHeader && IsHeaderLine(line))
            continue;
        inHeader = false;
        body += line;
        body += '\n';
    }
    std::string path;
    if (!NewTempFileName(path) || !vorla::platform::WritePrivateFile(path, body)) {
        if (!path.empty())
            vorla::platform::RemoveFile(path);
        Message("ErrorOpenTemp", "s", {path});
        return 0;
    }
    tempPath = path;
    return 1;
}

// --- Cutting ----------------------------------------------------------------------------------

int PrintManager::SplitPrintoutFile(const std::string& library, const std::string& localFileName) {
    sectionFiles_.clear();
    std::string input;
    MakeProfileProgramPath(input, {"files", library, "print", localFileName});
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        Message("ErrorOpenInput", "s", {input});
        return 0;
    }
    // The form name decides on a save-as copy.
    std::string formName, line;
    while (std::getline(in, line)) {
        if (line.rfind("<section-", 0) == 0)
            break;
        if (auto v = printout::TagValue(line, "<form-name>", "</form-name>")) {
            formName = TrimRight(*v);
            break;
        }
    }
    const SaveAsEntry* saveAs = nullptr;
    for (const auto& e : saveAsTable_) {
        if (e.formName == formName)
            saveAs = &e;
    }
    in.clear();
    in.seekg(0);

    std::string folder = HistoryFolder(library);
    long counter = std::strtol(ReadCounter("PrintoutFileCounter", "0").c_str(), nullptr, 10);
    if (counter < 0)
        counter = 0;
    bool stopped = false;
    // Each file is written whole and created new: a name that is taken (by an earlier
    // run, another program or a planted link) is skipped, never opened over.
    auto writeNew = [&](const std::string& dir, const char* suffix, const std::string& bytes) {
        for (int tries = 0; tries < 1000; ++tries) {
            ++counter;
            std::string path = dir + "/VorlaPrintout-" + std::to_string(counter) + suffix;
            auto r = vorla::platform::CreateNewPrivateFile(path, bytes);
            if (r == vorla::platform::NewFileResult::Exists)
                continue;
            return r == vorla::platform::NewFileResult::Created ? path : std::string();
        }
        return std::string();
    };
    std::string section, copy;
    bool haveSection = false, previousHeader = false, first = true;
    auto flush = [&]() {
        if (!haveSection || stopped)
            return;
        std::string path = folder.empty() ? std::string() : writeNew(folder, ".prn", section);
        if (path.empty()) {
            stopped = true;  // the sections cut so far are processed
            return;
        }
        sectionFiles_.push_back(path);
        if (saveAs != nullptr && CreateDirectoryChain(saveAs->folder) != 0)
            writeNew(saveAs->folder, ".xml", copy);
        section.clear();
        copy.clear();
    };
    while (!stopped && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        bool header = IsHeaderLine(line);
        if (first && !header) {
            haveSection = true;
            section = "## - PLAIN,L01\n";
        } else if (header && !previousHeader) {
            flush();
            haveSection = true;
        }
        first = false;
        section += line;
        section += '\n';
        if (!header) {
            copy += line;
            copy += '\n';
        }
        previousHeader = header;
    }
    flush();
    WriteCommonGuiSysSetting("Print", "PrintoutFileCounter", std::to_string(counter));
    return 1;
}

// --- Processing -------------------------------------------------------------------------------

int PrintManager::PrintServerFile(const std::string& library, const std::string& serverFile, int flag) {
    if (serverFile.empty())
        return 0;
    std::string local;
    MakeProfileProgramPath(local, {"files", library, "print", params_.localFileName});
    vorla::requests::RequestResult result;
    std::string server;
    if (vorla::ServiceRouter* router = vorla::GetServiceRouter())
        router->FindServer(library, server);
    vorla::BeginServerWait();
    vorla::TransferFileQuietly(result, server, local, serverFile, true, flag != 0, 1);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(owner_, result, true);
        return 0;
    }
    return ProcessPrintout(library, params_.localFileName, flag);
}

int PrintManager::NameSectionFiles() {
    // Naming: <base>-<n>.<ext>, n continuing the counter; a taken name takes the next n.
    long counter = std::strtol(ReadCounter("PrintoutFileCounter", "0").c_str(), nullptr, 10);
    if (counter < 0)
        counter = 0;
    int empty = 0;
    PrintJobDescriptor job;
    for (auto& path : sectionFiles_) {
        ParseSectionHeader(path, job);
        std::string base = "VorlaPrintout";
        if (job.printType == PRINT_TYPE_XML_TO_HTML || job.printType == PRINT_TYPE_XML_XSL) {
            FormHeader header;
            if (ReadFormHeader(path, header) == 1)
                base = header.name;
        } else if (job.printType == PRINT_TYPE_EMPTY) {
            ++empty;
        } else {
            std::string derived;
            if (DerivePrintoutName(path, derived) == 1 && !derived.empty())
                base = derived;
        }
        std::string dir = path.substr(0, path.find_last_of('/'));
        for (int tries = 0; tries < 1000; ++tries) {
            ++counter;
            std::string target =
                dir + "/" + base + "-" + std::to_string(counter) + "." + ExtensionOf(job.printType);
            auto r = vorla::platform::MoveFileNoReplace(path, target);
            if (r == vorla::platform::MoveResult::Exists)
                continue;
            if (r == vorla::platform::MoveResult::Moved)
                path = target;
            break;
        }
    }
    WriteCommonGuiSysSetting("Print", "PrintoutFileCounter", std::to_string(counter));
    return empty;
}

int PrintManager::ProcessPrintout(const std::string& library, const std::string& localFileName, int) {
    lastSectionFiles_.clear();
    SplitPrintoutFile(library, localFileName);
    if (log_ != nullptr)
        Message("NoPrintoutFiles", "d", {static_cast<int>(sectionFiles_.size())});

    int empty = NameSectionFiles();
    PrintJobDescriptor job;
    lastSectionFiles_ = sectionFiles_;

    if (log_ != nullptr)
        printConfig = PRINT_CONF_NORMAL;
    cancel = mailFailed = bulk = false;
    currentSection = 0;
    nextPreviewConfirm = previewLimit_;
    int total = static_cast<int>(sectionFiles_.size()) - empty;
    PrintStatusWindow status(total, localFileName);
    if (log_ == nullptr && total > 1 &&
        (printConfig == PRINT_CONF_BROWSE_XML || printConfig == PRINT_CONF_BROWSE_HTML))
        CreateStatusWindow(status);

    std::array<std::string, 10> devices;
    std::size_t d = 0;
    for (std::size_t j = 0; j < 10; ++j) {
        if (params_.deviceNames[j] != params_.targetTexts[j])
            devices[d++] = params_.deviceNames[j];
    }
    sectionCount = static_cast<int>(sectionFiles_.size());

    auto finish = [&]() {
        sectionCount = 1;
        currentSection = 0;
        status_ = nullptr;
        status.DestroyWindow();
        sectionFiles_.clear();
    };
    if (sectionCount > 0 && printConfig == PRINT_CONF_NORMAL && newPrintType_) {
        ParseSectionHeader(sectionFiles_.back(), job);
        if (job.printMethod == PRINT_METHOD_PRINT) {
            if (static_cast<unsigned>(sectionCount) > static_cast<unsigned>(previewLimit_) &&
                GetProgramKind() != kProgramPrintDaemon) {
                if (vorla::ShowMessage(owner_, "ConfirmStartBulkPrinting", "d", {sectionCount}) != 1) {
                    finish();
                    LoadPrintoutParams("default");
                    return 1;
                }
            }
            if (job.printType != PRINT_TYPE_EXECUTE && job.printType != PRINT_TYPE_MESSAGE &&
                job.printType != PRINT_TYPE_EMPTY)
                bulk = true;
        }
    }
    std::string batch;
    NextBatchNumber(batch);
    for (int i = 0; i < sectionCount; ++i) {
        currentSection = i;
        status.ShowProgress(i + 1);
        std::string printer = GetProgramKind() == kProgramPrintDaemon ? params_.deviceNames[0]
                              : i < 10                                ? devices[static_cast<std::size_t>(i)]
                                                                      : std::string();
        std::string section = sectionFiles_[static_cast<std::size_t>(i)];
        ProcessSection(library, section, printer, printConfig, params_.mailRule, nullptr, params_.setup,
                       section.c_str(), batch.c_str());
        PumpStatusWindow();
        if (cancel)
            break;
    }
    if (bulk && runner_ != nullptr)
        runner_->StartThread("", params_.setup, batch);
    if (mailFailed)
        Message("SEND_MAIL_FAILED");
    finish();
    LoadPrintoutParams("default");
    return 1;
}

void PrintManager::PumpStatusWindow() {
    if (status_ == nullptr)
        return;
    status_->Repaint();
    // The Cancel click waits in the queue: let it land before the next section.
    vorla::win::PumpWaitingMessages();
}

int PrintManager::ProcessSection(const std::string& library, const std::string& sectionPath,
                                 const std::string& printer, int config, int mailRule,
                                 const char* emailAddress, bool printSetup, const char* filePath,
                                 const char* batchNumber) {
    PrintJobDescriptor job;
    ParseSectionHeader(sectionPath, job);
    if (emailAddress != nullptr && *emailAddress != '\0')
        job.emailAddress = emailAddress;
    job.printSetup = printSetup;
    job.printer = printer;
    printout::CutText(job.printer, PrintJobDescriptor::kPrinterSize);
    if (log_ != nullptr)
        job.printMethod = PRINT_METHOD_PRINT;
    if ((log_ != nullptr || job.printMethod == PRINT_METHOD_PRINT) && !job.emailAddress.empty()) {
        if (mailRule == 1)
            job.printMethod = PRINT_METHOD_MAIL;
        if (mailRule == 2)
            job.printMethod = PRINT_METHOD_BOTH;
    }
    bool plainKind = job.printType == PRINT_TYPE_PLAIN || job.printType == PRINT_TYPE_EXECUTE ||
                     job.printType == PRINT_TYPE_MESSAGE;
    switch (config) {
        case PRINT_CONF_VIEW:
            job.printMethod = PRINT_METHOD_PREVIEW;
            break;
        case PRINT_CONF_RAW_XML:
            job.printType = PRINT_TYPE_EXECUTE;
            job.command = "EDIT";
            break;
        case PRINT_CONF_BROWSE_XML:
            if (plainKind || job.printType == PRINT_TYPE_HTML) {
                job.printType = PRINT_TYPE_EXECUTE;
                job.command = "EDIT";
            } else if (job.printType != PRINT_TYPE_EMPTY) {
                std::string copy;
                if (StripSectionHeaders(sectionPath, copy) == 0)
                    return 0;
                if (runner_ != nullptr)
                    runner_->ShowInBrowserDialog(owner_, copy);
                vorla::platform::RemoveFile(copy);
                return 1;
            }
            break;
        case PRINT_CONF_BROWSE_HTML:
            if (plainKind) {
                job.printType = PRINT_TYPE_EXECUTE;
                job.command = "EDIT";
            } else {
                job.printMethod = PRINT_METHOD_BROWSE;
            }
            break;
        default:
            break;
    }
    job.filePath = filePath != nullptr ? filePath : "";
    job.batchNumber = batchNumber != nullptr ? batchNumber : "";
    printout::CutText(job.batchNumber, PrintJobDescriptor::kBatchSize);
    switch (job.printType) {
        case PRINT_TYPE_PLAIN:
            return PrintPlainSection(library, sectionPath, job);
        case PRINT_TYPE_XML_TO_HTML:
            return PrintXmlToHtmlSection(library, sectionPath, job);
        case PRINT_TYPE_EXECUTE:
            return ExecuteSection(library, sectionPath, job);
        case PRINT_TYPE_HTML:
            return PrintHtmlSection(library, sectionPath, job);
        case PRINT_TYPE_XML_XSL:
            return PrintXmlXslSection(library, sectionPath, job);
        case PRINT_TYPE_MESSAGE:
            return ShowMessageSection(library, sectionPath, job);
        default:
            vorla::platform::RemoveFile(sectionPath);
            return 0;
    }
}

// --- Handlers ----------------------------------------------------------------------------------

int PrintManager::PrintPlainSection(const std::string& library, const std::string& sectionPath,
                                    PrintJobDescriptor job) {
    if (job.printMethod == PRINT_METHOD_EDIT) {
        job.printType = PRINT_TYPE_EXECUTE;
        job.command = "EDIT";
        ExecuteSection(library, sectionPath, job);
        return 1;
    }
    std::string html;
    if (PlainToHtml(sectionPath, html) == 0)
        return 0;
    job.sendMethod = 'P';
    std::string plain;
    if (StripSectionHeaders(sectionPath, plain) == 0)
        plain.clear();
    return PrintHtml(owner_, html, plain.empty() ? nullptr : plain.c_str(), nullptr, job) == 0 ? -1 : 1;
}

int PrintManager::PrintHtmlSection(const std::string&, const std::string& sectionPath,
                                   PrintJobDescriptor job) {
    std::string copy;
    if (StripSectionHeaders(sectionPath, copy) == 0)
        return 0;
    return PrintHtml(owner_, copy, nullptr, nullptr, job) == 0 ? -1 : 1;
}

int PrintManager::ShowMessageSection(const std::string&, const std::string& sectionPath,
                                     PrintJobDescriptor job) {
    std::string copy;
    if (StripSectionHeaders(sectionPath, copy) == 0)
        return 0;
    auto lines = printout::ReadLines(copy, 1000, true);
    vorla::platform::RemoveFile(copy);
    if (!lines) {
        Message("ErrorOpenInput", "s", {copy});
        return 0;
    }
    if (job.messageSeconds > 0 && log_ == nullptr) {
        std::array<std::string, 5> five;
        for (std::size_t i = 0; i < 5 && i < lines->size(); ++i) {
            five[i] = (*lines)[i];
            printout::CutText(five[i], 100);
        }
        // Shown for its time on a timer of its own, so the program stays responsive.
        std::erase_if(flying_, [](const auto& w) { return !w->IsWindow(); });
        if (auto w = ShowFlyingMessage(owner_, five, job.messageSeconds))
            flying_.push_back(std::move(w));
        return 1;
    }
    std::string text;
    for (const auto& l : *lines) {
        if (!text.empty())
            text += '\n';
        text += l;
        if (text.size() >= 2000)
            break;
    }
    printout::CutText(text, 2000);
    if (log_ != nullptr) {
        Message("PrintUtilMessageStart");
        *log_ << text << "\n";
        Message("PrintUtilMessageEnd");
    } else {
        Message("PrintUtilMessage", "s", {text});
    }
    return 1;
}

int PrintManager::PrintHtml(vorla::win::Window* owner, std::string& htmlPath, const char* plainPath,
                            const char* mailPath, const PrintJobDescriptor& job) {
    auto dot = htmlPath.find_last_of('.');
    auto slash = htmlPath.find_last_of('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string ext = htmlPath.substr(dot);
        if (ext != ".html" && ext != ".htm") {
            std::string renamed = htmlPath.substr(0, dot) + ".html";
            if (vorla::platform::MoveFileNoReplace(htmlPath, renamed) == vorla::platform::MoveResult::Moved)
                htmlPath = renamed;
        }
    }
    if (runner_ == nullptr)
        return 0;
    if (job.printMethod == PRINT_METHOD_BROWSE) {
        runner_->ShowInBrowserDialog(owner, htmlPath);
        vorla::platform::RemoveFile(htmlPath);
        return 1;
    }
    if (runner_->PrintByMethod(htmlPath, plainPath != nullptr ? plainPath : "",
                               mailPath != nullptr ? mailPath : "", job) == 0)
        return 0;
    if (log_ != nullptr)
        Message("Printing", "s", {htmlPath});
    return 1;
}
