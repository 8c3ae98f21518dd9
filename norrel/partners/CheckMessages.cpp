#include "norrel/partners/CheckMessages.h"

#include <algorithm>

#include "core/LanguageList.h"
#include "forms/ColumnSets.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "picklists/MessageDialogs.h"

namespace vorla::norrel {

namespace {
constexpr const char* kColumns = "NORREL_PELVO";
char Direction() {
    const LanguageList* languages = GetLanguageList();
    return languages != nullptr && languages->GetCurrentDirection() == 'R' ? 'R' : 'L';
}
}  // namespace

std::vector<std::string> CheckMessageLines(const C0870Request& request) {
    std::vector<std::string> lines;
    TaggedStringList header;
    lines.push_back(BuildColumnHeader(header, kColumns, Direction()));
    for (const ItemResult& result : request.ItemResults()) {
        TaggedStringList values;
        const char tag = result.kind.empty() || result.kind[0] == ' ' ? 'L' : result.kind[0];
        values.Add('L', std::to_string(result.itemNumber));
        values.Add(tag, result.text);
        lines.push_back(BuildColumnLine(values, kColumns, Direction()));
    }
    return lines;
}

bool CheckMessagesOverridable(const C0870Request& request) {
    const auto& results = request.ItemResults();
    return !results.empty() &&
           std::all_of(results.begin(), results.end(), [](const ItemResult& r) { return r.flag; });
}

int ShowCheckMessages(vorla::win::Window* parent, const C0870Request& request) {
    return RunMessageListDlg(parent, "NorrelPelvoCheck", CheckMessageLines(request), 1,
                             CheckMessagesOverridable(request) ? 1 : 0, 0, 1, 1);
}

}  // namespace vorla::norrel
