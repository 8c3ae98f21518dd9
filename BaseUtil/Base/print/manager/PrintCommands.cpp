// External commands of printout sections and label printing.
#include "print/manager/PrintCommands.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/SessionValues.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "platform/process/ProgramStart.h"
#include "print/PrintManager.h"
#include "print/manager/PrintoutReader.h"

namespace process = vorla::platform::process;

std::vector<std::string> SplitWindowsArguments(std::string_view line) {
    std::vector<std::string> args;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= n)
            break;
        std::string arg;
        bool quoted = false;
        while (i < n && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            if (line[i] == '\\') {
                std::size_t slashes = 0;
                while (i < n && line[i] == '\\') {
                    ++slashes;
                    ++i;
                }
                if (i < n && line[i] == '"') {
                    arg.append(slashes / 2, '\\');
                    if (slashes % 2 == 1) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(slashes, '\\');
                }
            } else if (line[i] == '"') {
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += line[i++];
            }
        }
        args.push_back(std::move(arg));
    }
    return args;
}

std::string QuoteArgument(std::string_view argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos)
        return std::string(argument);
    std::string out = "\"";
    std::size_t slashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        if (c == '"') {
            out.append(slashes * 2 + 1, '\\');
        } else {
            out.append(slashes, '\\');
        }
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, '\\');
    out += '"';
    return out;
}

int StartArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty())
        return process::kFileNotFound;
    std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    int r = process::StartProgramWithArguments(arguments[0], rest);
    // A file that may not be run is a bad program file to the callers.
    return r == process::kAccessDenied ? process::kBadFormat : r;
}

int StartCommandLine(std::string_view line) {
    return StartArguments(SplitWindowsArguments(line));
}

void PrintManager::ShowWinExecError(int result, const std::string& command) {
    if (result >= 32)
        return;
    const char* key = result == 0    ? "WinExecOutOfMemory"
                      : result == 2  ? "WinExecFileNotFound"
                      : result == 3  ? "WinExecPathNotFound"
                      : result == 11 ? "WinExecBadFormat"
                                     : "WinExecGeneral";
    Message(key, "s", {command});
}

int PrintManager::ExecuteSection(const std::string&, const std::string& sectionPath, PrintJobDescriptor job) {
    if (job.command == "TOLMER_LABEL_PRINT")
        return RunLabelProgram(sectionPath, job);
    // The command comes from the server: only a plain name may pick a template.
    bool plainName =
        !job.command.empty() && std::all_of(job.command.begin(), job.command.end(), [](unsigned char c) {
            return std::isalnum(c) != 0 || c == '_' || c == '-';
        });
    std::string templ;
    if (!plainName || ReadCommonSetting("PrintExecute", job.command, "", templ, 256, 1, 0) == 0) {
        Message("PrintExecuteCommandNotFound", "s", {job.command});
        return 0;
    }
    std::string data;
    if (StripSectionHeaders(sectionPath, data) == 0)
        return 0;
    // Split first, so that the file name is one argument whatever it holds.
    std::vector<std::string> args = SplitWindowsArguments(templ);
    const std::string method =
        job.printMethod == PRINT_METHOD_PREVIEW ? "PRINT_METHOD_PREVIEW" : "PRINT_METHOD_PRINT";
    for (auto& arg : args) {
        std::string out;
        std::size_t i = 0;
        while (i < arg.size()) {
            if (arg[i] != '$') {
                out += arg[i++];
                continue;
            }
            std::size_t end = arg.find_first_of(" \t", i);
            if (end == std::string::npos)
                end = arg.size();
            std::string placeholder = arg.substr(i, end - i);
            int number =
                std::isdigit(static_cast<unsigned char>(placeholder.size() > 1 ? placeholder[1] : 'x'))
                    ? std::atoi(placeholder.c_str() + 1)
                    : 0;
            out += number == 1 ? data : number == 2 ? method : placeholder;
            i = end;
        }
        arg = std::move(out);
    }
    std::string shown;
    for (const auto& a : args) shown += (shown.empty() ? "" : " ") + QuoteArgument(a);
    int result = StartArguments(args);
    if (result < 32) {
        ShowWinExecError(result, shown);
        return 0;
    }
    if (log_ != nullptr)
        Message("Printing", "s", {sectionPath});
    return 1;
}

void PrintManager::DoubleAmpersandEntities(std::string& text) {
    for (std::size_t at = 0; (at = text.find("&amp;", at)) != std::string::npos; at += 10)
        text.replace(at, 5, "&amp;&amp;");
}

int PrintManager::DoubleAmpersandEntitiesInFile(const std::string& path) {
    auto lines = printout::ReadLines(path, static_cast<std::size_t>(-1), false);
    if (!lines)
        return 0;
    std::string text;
    for (auto& line : *lines) {
        DoubleAmpersandEntities(line);
        text += line + "\n";
    }
    return vorla::platform::WritePrivateFile(path, text) ? 1 : 0;
}

int PrintManager::RunLabelProgram(const std::string& sectionPath, const PrintJobDescriptor& job) {
    std::string program = GetInstallRoot() + "/TolmerLabel/AddToQueue";
    if (GetInstallRoot().empty() || !vorla::platform::FileExists(program)) {
        // Always a box: the daemon's user must see that the label software is missing.
        vorla::ShowMessage(owner_, "NoTolmerSoftware", "");
        return 0;
    }
    std::string data;
    if (StripSectionHeaders(sectionPath, data) == 0)
        return 0;
    DoubleAmpersandEntitiesInFile(data);
    std::vector<std::string> args{program, data};
    std::string shown = program + " " + data;
    if (job.printMethod == PRINT_METHOD_PREVIEW) {
        args.push_back("-preview");
        shown += " -preview";
    }
    if (!job.printer.empty()) {
        // The printer's name may hold blanks: the program takes the rest of its line.
        args.push_back("-printer");
        args.push_back(job.printer);
        shown += " -printer " + job.printer;
    }
    int result = StartArguments(args);
    if (result < 32) {
        ShowWinExecError(result, shown);
        return 0;
    }
    if (log_ != nullptr)
        Message("Printing", "s", {sectionPath});
    return 1;
}
