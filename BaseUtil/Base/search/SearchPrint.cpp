// The print flow of the search forms.
#include "search/SearchPrint.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "core/BusyIndicator.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "core/TextTable.h"
#include "forms/ABaseFormView.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "print/PrintManager.h"
#include "requests/BriefListServices.h"
#include "search/PrintoutFiles.h"
#include "search/SearchSeams.h"
#include "shell/AMDIMainFrame.h"

using vorla::requests::RequestResult;
using vorla::win::Window;

namespace {

constexpr std::array<PrintSourceRow, 4> kPrintSources{{
    {PrintSource::WholeSet, "SET", false, true},
    {PrintSource::SetEntries, "SETENTRY", true, true},
    {PrintSource::HeadingEntries, "SETENTRYR", true, true},
    {PrintSource::Documents, "", true, false},
}};

PrintTemplatesImporter& Importer() {
    static PrintTemplatesImporter importer;
    return importer;
}

int ImportPrintTemplates(const std::string& library) {
    if (Importer()) {
        return Importer()(library);
    }
    AMDIMainFrame* frame = GetMainFrame();
    return frame != nullptr ? frame->ImportLibraryPrintTemplates(library) : 0;
}

// Downloads the server's printout into a private temporary file, removed after use, and
// makes the target of it: replaced by a new file (choice 1) or appended to (15).
int SavePrintoutLocally(Window* parent, const std::string& library, const std::string& serverFile,
                        const std::string& target, int choice, int format) {
    std::unique_ptr<vorla::platform::TempFile> temp =
        vorla::platform::TempFile::Create(vorla::platform::PrivateTempDirectory());
    std::string server;
    vorla::ServiceRouter* router = vorla::GetServiceRouter();
    if (temp == nullptr || router == nullptr || !router->FindServer(library, server)) {
        vorla::ShowMessage(parent, "IDE_FAILED_TO_OPEN_FILE", "s", {target});
        return 0;
    }
    temp->Close();
    RequestResult transfer;
    HideFormBubble(parent);
    vorla::BeginServerWait();
    vorla::TransferFileQuietly(transfer, server, temp->Path(), serverFile, false, false, vorla::kTransferDownload);
    vorla::EndServerWait();
    if (transfer.status != 0) {
        vorla::ShowRequestError(parent, transfer, true);
        return 0;
    }
    if (choice == kPrintoutAppend) {
        return AppendPrintoutFile(parent, target, temp->Path(), format);
    }
    std::optional<std::string> bytes = vorla::platform::ReadFile(temp->Path());
    if (!bytes || !vorla::platform::WritePrivateFile(target, *bytes)) {
        vorla::ShowMessage(parent, "IDE_FAILED_TO_OPEN_FILE", "s", {target});
        return 0;
    }
    return 1;
}

std::string Cut(const std::string& text, std::size_t width) {
    return text.substr(0, std::min(text.size(), width));
}

}  // namespace

const PrintSourceRow& PrintSourceOf(PrintSource source) {
    for (const PrintSourceRow& row : kPrintSources) {
        if (row.source == source) {
            return row;
        }
    }
    return kPrintSources.front();
}

void SetPrintTemplatesImporter(PrintTemplatesImporter importer) {
    Importer() = std::move(importer);
}

void HideFormBubble(Window* window) {
    if (auto* form = dynamic_cast<ABaseFormView*>(window)) {
        form->HideBubbleMessage();
    }
}

int PrintRecords(Window* parent, const PrintRecordsJob& job) {
    const SearchFormatsRunner& formats = GetSearchFormatsRunner();
    if (!formats) {
        return 0;
    }
    const PrintSourceRow& row = PrintSourceOf(job.source);
    if (row.sendsRecords && job.records.empty()) {
        return 0;
    }
    SearchFormatsChoice choice;
    const int result = formats(parent, job.library, job.base, choice);
    if (result != 1 && result != kPrintoutAppend) {
        return 0;
    }
    std::string target;
    int fileChoice = 0;
    vorla::requests::PrintoutParams params;
    PrintManager* manager = GetPrintManager();
    if (result == kPrintoutAppend) {
        fileChoice = ChoosePrintoutFile(parent, target, job.library);
        if (fileChoice != 1 && fileChoice != kPrintoutAppend) {
            return 0;
        }
    } else if (manager == nullptr || ImportPrintTemplates(job.library) == 0) {
        return 0;
    }
    std::vector<long> records = job.records;
    if (records.size() > static_cast<std::size_t>(vorla::requests::kMaxListEntries)) {
        records.resize(static_cast<std::size_t>(vorla::requests::kMaxListEntries));
        vorla::ShowMessage(parent, "TooManySelectedRecords", "d", {vorla::requests::kMaxListEntries});
    }
    if (result != kPrintoutAppend) {
        manager->LoadPrintoutParams("FullPrintout");
        params = manager->Params().ToRequest();
    }
    vorla::requests::PrintChoice print;
    print.formatNumber = choice.format;
    print.action = choice.mode;
    print.mailAddress = Cut(choice.mailAddress, 100);
    print.mailSubject = Cut(choice.mailText, 200);
    auto& request = vorla::requests::C1013Request::Instance();
    RequestResult out;
    HideFormBubble(parent);
    vorla::BeginServerWait();
    switch (job.source) {
        case PrintSource::WholeSet:
            request.Set(out, job.library, job.setNumber, print, params);
            break;
        case PrintSource::SetEntries:
        case PrintSource::HeadingEntries:
            request.SetEntry(out, job.library, records, job.setNumber, job.source == PrintSource::HeadingEntries,
                             print, params);
            break;
        case PrintSource::Documents:
            request.Execute(out, job.library, records, print, params);
            break;
    }
    vorla::ShowServerMessage(parent, out);  // ends the wait
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        return 0;
    }
    if (request.BadFileName() || (result == kPrintoutAppend && request.ServerFileName().empty())) {
        // The reply named a file that is not a plain name on the server, or none to save.
        vorla::ShowMessage(parent, "PrintoutNoServerFile", "");
        return 0;
    }
    if (result == kPrintoutAppend) {
        return SavePrintoutLocally(parent, job.library, request.ServerFileName(), target, fileChoice,
                                   choice.format);
    }
    if (request.ServerFileName().empty()) {
        // Mailed, or nothing to fetch: the print manager has nothing to do.
        return 1;
    }
    return manager->PrintServerFile(job.library, request.ServerFileName(), 1) != 0 ? 1 : 0;
}
