#pragma once
// A bibliographic record found by up to eight find codes in one of the bibliographic
// libraries linked to the caller's library. The caller gets the found record, or the
// record of its own library linked to it, with that record's item keys when the search
// was by a key (barcode, SICI, administrative number).
// User-interface thread only.
#include <array>
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"

inline constexpr int kCommonFindTemplate = 3012;
inline constexpr int kCommonFindLibraries = 6005;
inline constexpr int kCommonFindLibraryLabel = 6025;
inline constexpr int kCommonFindRows = 8;
inline constexpr int kCommonFindMaxLibraries = 23;
inline constexpr std::size_t kCommonFindQueryLength = 500;

struct CommonFindRowIds {
    int label, plain, unicode;
};
inline constexpr std::array<CommonFindRowIds, kCommonFindRows> kCommonFindRowIds{{{6208, 6046, 6047},
                                                                                  {6227, 6069, 6070},
                                                                                  {6231, 6094, 6095},
                                                                                  {6245, 6116, 6117},
                                                                                  {6260, 6139, 6140},
                                                                                  {6261, 6159, 6160},
                                                                                  {6262, 6175, 6176},
                                                                                  {6263, 6189, 6190}}};

struct CommonFindResult {
    long* recordNumber = nullptr;
    long* itemKeys = nullptr;  // room for 100
    int* itemKeyCount = nullptr;
    std::string* library = nullptr;
};

// One row of the query: its find code and the text typed.
struct FindRow {
    std::string code, text;
};
// The query of the filled rows joined by "#": "BAR", "SICI", "ADM" and "BIB" as code=text,
// any other code as code=(text).
std::string BuildFindQuery(const std::vector<FindRow>& rows);
// Whether a filled row searches by a key that the cross-library find resolves.
bool FindsByKey(const std::vector<FindRow>& rows);

class CommonFind : public ABaseDialog {
  public:
    CommonFind(vorla::win::Window* parent, std::string_view library, std::vector<std::string> libraries,
               std::vector<std::string> codes, std::vector<std::string> names, const CommonFindResult& result);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::vector<FindRow> Rows();
    void UpdateOk();
    bool FindInCatalogue(const std::string& query, const std::string& chosen);
    bool FindByKey(const std::string& query, const std::string& chosen);
    int Pick(const std::string& library, const std::vector<long>& hits, long& chosen);

    std::string library_;
    std::vector<std::string> libraries_;  // as offered
    std::vector<std::string> shownLibraries_;  // in the combo, in its order
    std::vector<std::string> codes_, names_;
    CommonFindResult result_;
    bool combined_ = false;
};

// The find codes the library definitions offer (C0101, list A), in the dialog's slots.
struct FindCodeSlots {
    std::string codes, names;
    int count = 0;
};
FindCodeSlots LibraryFindCodeSlots();

// `libraries` and `codes` in slots of 6 characters, `names` in slots of 31; a slot's
// text ends at its first NUL. 1 when a
// record was chosen (the result places filled), 2 on Cancel.
int RunCommonFindDlg(vorla::win::Window* parent, std::string_view library, const char* libraries, int libraryCount,
                     int codeCount, const char* codes, const char* names, long* recordNumber, long* itemKeys,
                     int* itemKeyCount, std::string* chosenLibrary);
