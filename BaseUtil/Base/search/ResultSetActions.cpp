// Result-set actions against the server.
#include "search/ResultSetActions.h"

#include "core/BusyIndicator.h"
#include "core/TextTable.h"
#include "forms/PromptDialogs.h"
#include "requests/FindServices.h"
#include "core/FileTransfer.h"
#include "core/ServiceRouter.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "print/PrintManager.h"
#include "requests/BriefListServices.h"
#include "search/DatabaseListFile.h"
#include "search/PrintoutFiles.h"
#include "search/SearchSeams.h"
#include "shell/AMDIMainFrame.h"

using vorla::requests::C1011Request;
using vorla::requests::C1019Request;
using vorla::requests::RequestResult;
using vorla::requests::ResultSetInfo;
using vorla::win::Window;

namespace {

bool AskSetFileName(Window* parent, std::string& name) {
    name.clear();
    return RunTextPromptDialog(parent, "SetFileName", name, kSetFileNameLength, 0) == vorla::win::cmd::Ok &&
           !name.empty();
}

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
// makes the target of it: replaced (choice 1) or appended to (15).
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

}  // namespace

void SetPrintTemplatesImporter(PrintTemplatesImporter importer) { Importer() = std::move(importer); }

int PrintSet(Window* parent, const ResultSetInfo& set) {
    const SearchFormatsRunner& formats = GetSearchFormatsRunner();
    if (!formats) {
        return 0;
    }
    SearchFormatsChoice choice;
    const int result = formats(parent, set.libraryCode, set.databaseCode, choice);
    if (result != 1 && result != kPrintoutAppend) {
        return 0;
    }
    std::string target;
    int fileChoice = 0;
    vorla::requests::PrintoutParams params;
    PrintManager* manager = GetPrintManager();
    if (result == kPrintoutAppend) {
        fileChoice = ChoosePrintoutFile(parent, target, set.libraryCode);
        if (fileChoice != 1 && fileChoice != kPrintoutAppend) {
            return 0;
        }
    } else {
        if (manager == nullptr || ImportPrintTemplates(set.libraryCode) == 0) {
            return 0;
        }
        manager->LoadPrintoutParams("FullPrintout");
        params = manager->Params().ToRequest();
    }
    vorla::requests::PrintChoice print;
    print.formatNumber = choice.format;
    print.action = choice.mode;
    print.mailAddress = choice.mailAddress.substr(0, std::min<std::size_t>(choice.mailAddress.size(), 100));
    print.mailSubject = choice.mailText.substr(0, std::min<std::size_t>(choice.mailText.size(), 200));
    auto& request = vorla::requests::C1013Request::Instance();
    RequestResult out;
    vorla::BeginServerWait();
    request.Set(out, set.libraryCode, set.setNumber, print, params);
    vorla::ShowServerMessage(parent, out);  // ends the wait
    if (out.status != 0) {
        vorla::ShowRequestError(parent, out, true);
        return 0;
    }
    if (request.ServerFileName().empty()) {
        // The reply named no file, or one that is not a plain name on the server.
        vorla::ShowMessage(parent, "PrintoutNoServerFile", "");
        return 0;
    }
    if (result == kPrintoutAppend) {
        return SavePrintoutLocally(parent, set.libraryCode, request.ServerFileName(), target, fileChoice,
                                   choice.format);
    }
    return manager->PrintServerFile(set.libraryCode, request.ServerFileName(), 1) != 0 ? 1 : 0;
}

CrossPlan PlanCrossSets(const std::vector<ResultSetInfo>& selected, int crossButton) {
    CrossPlan plan;
    const bool isNot = crossButton == kCross1Not2 || crossButton == kCross2Not1;
    if (selected.size() < 2) {
        return plan;
    }
    if (isNot && selected.size() > 2) {
        plan.refusal = "CrossSetNotOnTwoSets";
        return plan;
    }
    for (const ResultSetInfo& set : selected) {
        if (set.databaseCode != selected.front().databaseCode) {
            plan.refusal = "CrossSetOnSameDatabase";
            return plan;
        }
    }
    if (IsExternalLibrary(selected.front().libraryCode)) {
        plan.refusal = "CrossSetOnZ39";
        return plan;
    }
    plan.sets = selected;
    if (crossButton == kCross2Not1) {
        std::swap(plan.sets[0], plan.sets[1]);
    }
    plan.op = isNot ? "NOT" : crossButton == kCrossOr ? "OR" : "AND";
    return plan;
}

int CrossSelectedSets(Window* parent, const std::vector<ResultSetInfo>& selected, int crossButton,
                      ResultSetInfo& made) {
    const CrossPlan plan = PlanCrossSets(selected, crossButton);
    if (!plan.refusal.empty()) {
        vorla::ShowMessage(parent, plan.refusal, "");
        return 0;
    }
    if (plan.sets.empty()) {
        return 0;
    }
    RequestResult result;
    C1011Request& request = C1011Request::Instance();
    vorla::BeginServerWait();
    request.CombineSets(result, plan.sets.front().libraryCode, plan.sets.front().databaseCode, plan.sets, plan.op);
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(parent, result, true);
        return 0;
    }
    made = request.CurrentSet();
    return 1;
}

int SaveSetToFile(Window* parent, const ResultSetInfo& set) {
    std::string name;
    if (!AskSetFileName(parent, name)) {
        return 0;
    }
    C1019Request& request = C1019Request::Instance();
    RequestResult result;
    for (bool overwrite : {false, true}) {
        vorla::BeginServerWait();
        request.SetToFile(result, set.libraryCode, set.setNumber, name, overwrite);
        vorla::EndServerWait();
        if (result.status != 0) {
            vorla::ShowRequestError(parent, result, true);
            return 0;
        }
        if (overwrite || !request.FileExists()) {
            return 1;
        }
        if (vorla::ShowMessage(parent, "SetFileExists", "s", {name}) != 1) {
            return 0;
        }
    }
    return 0;
}

int LoadSetFromFile(Window* parent, const std::string& library, ResultSetInfo& loaded) {
    std::string name;
    if (library.empty() || !AskSetFileName(parent, name)) {
        return 0;
    }
    RequestResult result;
    C1019Request& files = C1019Request::Instance();
    vorla::BeginServerWait();
    files.FileToSet(result, library, name);
    vorla::ShowServerMessage(parent, result);  // ends the wait
    if (result.status != 0) {
        vorla::ShowRequestError(parent, result, true);
        return 0;
    }
    C1011Request& sets = C1011Request::Instance();
    vorla::BeginServerWait();
    sets.LoadSet(result, library, files.LoadedSet());
    vorla::EndServerWait();
    if (result.status != 0) {
        vorla::ShowRequestError(parent, result, true);
        return 0;
    }
    loaded = sets.CurrentSet();
    return 1;
}
