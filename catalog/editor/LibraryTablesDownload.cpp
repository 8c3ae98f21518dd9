#include "catalog/editor/LibraryTablesDownload.h"

#include <cstdio>

#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/records/requests/DocumentRequests.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/ClientUtilities.h"
#include "core/ScramblerSetting.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "requests/ShellServices.h"
#include "shell/AMDIMainFrame.h"
#include "shell/PackageImporter.h"

namespace vorla::catalog {

namespace {

constexpr std::size_t kMaxPermissionLine = 40;
constexpr std::size_t kMaxCode = 20;

std::string TrimmedRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\t')) text.pop_back();
    return text;
}

}  // namespace

bool ConvertPermissionFile(const std::string& library) {
    std::string directory;
    if (!IsPlainFileName(library, kMaxCode) || !MakeProfileProgramPath(directory, {"libs", library, "tab", ""}))
        return false;
    const std::string path = directory + "permission.dat";
    const auto plain = platform::ReadFile(path);
    if (!plain)
        return true;
    const MessageScrambler scrambler = ConfiguredScrambler();
    std::string stored;
    for (std::size_t start = 0; start < plain->size();) {
        std::size_t end = plain->find('\n', start);
        if (end == std::string::npos)
            end = plain->size();
        std::string line = TrimmedRight(plain->substr(start, end - start));
        start = end + 1;
        if (line.empty())
            continue;
        // A line is kept to its first 40 characters, cut at a whole one.
        line = EncodeUtf8(DecodeUtf8(line, kMaxPermissionLine));
        std::string scrambled;
        if (scrambler.ScrambleText(line, scrambled) != MessageScrambler::kOk || scrambled.size() > 999)
            continue;
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03zu", scrambled.size());
        stored += digits;
        stored += scrambled;
    }
    // The new form replaces the plain one in one step: a failure leaves the table as it was.
    if (!platform::WritePrivateFile(path, stored)) {
        ShowMessage(nullptr, "PermissionFileNotConverted", "s", {path});
        return false;
    }
    return true;
}

int DownloadLibraryTables(win::Window* parent, const std::string& library) {
    const CatalogTables* tables = GetCatalogTables();
    if (tables != nullptr && tables->OffLine())
        return 1;
    // The code names folders: a code that is no plain name gets no tables.
    if (!IsPlainFileName(library, kMaxCode))
        return 0;
    requests::RequestResult result;
    C0201Request& request = C0201Request::Instance();
    BeginServerWait();
    request.Execute(result, library, GetMainToolBarsMode() != 0);
    EndServerWait();
    ShowServerMessage(parent, result);
    if (result.status != 0) {
        ShowRequestError(parent, result, true);
        return 0;
    }
    std::string directory;
    if (!MakeProfileProgramPath(directory, {"libs", library, "tab", ""}))
        return 0;
    // The reply's first field is the package's version, the second its file on the server.
    PackageImporter importer(parent);
    const int imported = importer.Import(library, request.PackageFile(), request.PackageDirectory(), directory,
                                         "cat_tab.pck");
    if (imported == -1)
        return 0;
    if (imported == 1)
        ConvertPermissionFile(library);
    auto& templates = requests::C0180Request::Instance();
    requests::RequestResult listed;
    BeginServerWait();
    templates.Execute(listed, library);
    EndServerWait();
    if (listed.status != 0)
        return 1;
    for (const auto& package : templates.Packages()) {
        std::string folder;
        if (!IsPlainFileName(package.language, kMaxCode) ||
            !MakeProfileCommonPath(folder, {"files", library, "PrintTemplates", package.language, ""}))
            continue;
        PackageImporter(parent).Import(library, package.serverPath, package.versionStamp, folder, "html.pck");
    }
    return 1;
}

}  // namespace vorla::catalog
