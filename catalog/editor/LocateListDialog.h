#pragma once
// Looking for the record being edited in other databases: the databases of
// a locate file, a locate search in each selected one with its hits, and one
// of the records found chosen for the editor to merge. The choice among
// several found records is `ShowDocumentChoice`.
// User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"
#include "search/DatabaseListFile.h"

class AListBox;

namespace vorla::requests {
struct DocumentBlock;
}

namespace vorla::catalog {

// The records of a result set, one (or, with `several`, more) to be chosen through
// the document display of the library `library`: 1 with the chosen numbers (at most
// `limit`) in `chosen`, 0 otherwise (cancelled, or the display's first call failed and
// its error was shown).
int ShowDocumentChoice(vorla::win::Window* parent, const std::string& library, const std::vector<long>& numbers,
                       std::vector<long>& chosen, std::size_t limit, std::string_view format, bool several);

class LocateListDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 3069;
    static constexpr int kLabel = 6180;
    static constexpr int kList = 6022;
    static constexpr int kShowRec = 6502;
    static constexpr int kShowRequest = 6503;
    static constexpr int kLine = 98;
    static constexpr std::size_t kMaxSelected = 500;
    static constexpr std::size_t kMaxSelectionText = 10000;
    static constexpr std::size_t kMaxChosen = 100;

    // mode 0 builds each base's query from `record`; any other number asks
    // the server for the query of that record number of `base`. `locateFile`
    // empty: "locate.dat".
    LocateListDialog(vorla::win::Window* parent, const std::string& base, int mode,
                     const requests::DocumentBlock* record, const std::string& locateFile,
                     std::string& resultLibrary, std::vector<long>& chosen, bool several);
    AListBox& List();

    // The key of a line: base (20), library (5), result set (6, blank before a locate).
    static std::string LineKey(std::string_view base, std::string_view library, long set);
    static void ParseKey(std::string_view key, std::string& base, std::string& library, long& set);

    void RunLocate();
    void ShowRecords();
    void ShowRequest();

  protected:
    bool OnInitDialog() override;
    void OnOK() override { RunLocate(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    // The locate query for a base: 0 with the query (empty when none could
    // be made), or the failed status (shown).
    int BuildQuery(const std::string& base, std::string& query, std::string& kind);
    void SetLine(int index, const std::string& base, const std::string& library, long set,
                 const std::string& hits);
    void UpdateShowRec();
    std::vector<int> Selected();

    std::string base_;
    int mode_;
    const requests::DocumentBlock* record_;
    DatabaseListFile bases_;
    std::string& resultLibrary_;
    std::vector<long>& chosen_;
    bool several_;
};

int RunLocateListDialog(vorla::win::Window* parent, const std::string& base, int mode,
                        const requests::DocumentBlock* record, const std::string& locateFile,
                        std::string& resultLibrary, std::vector<long>& chosen, bool several);

}  // namespace vorla::catalog
