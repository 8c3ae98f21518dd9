#pragma once
// The find form of the search tab (page 1): up to three search screens (simple, CCL,
// fixed) on one tab control, the refine and cross boxes beside them, and the list of
// the result sets made so far with its actions. Every search is one C1011 request whose
// set is added to the list; Show hands a set to the brief page. The rules that need no
// window (screens, adjacency codes, history, stored bases, button states) are
// FindFormRules.h; the set actions are ResultSetActions.h.
// User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "forms/ABaseFormView.h"
#include "requests/ResultSetInfo.h"
#include "search/DatabaseListFile.h"
#include "search/FindFormRules.h"

class AListBox;
class RequestHistoryPopup;
class SearchTreePageSet;

class SearchFind : public ABaseFormView {
  public:
    static constexpr int kTemplate = 4037;
    // Controls of the template.
    static constexpr int kTabs = 7182;
    static constexpr int kBaseLabel = 6641, kBase = 6640, kSimpleAdjacent = 6639, kSimpleAccurate = 6642;
    static constexpr std::array<int, 3> kLineCodes{6657, 6658, 6659};
    static constexpr std::array<int, 3> kLineEdits{7221, 7222, 7223};
    static constexpr std::array<int, 3> kLineUEdits{6648, 6650, 6652};
    static constexpr std::array<int, 3> kLineHistory{6649, 6651, 6653};
    static constexpr std::array<int, 3> kOperator1{7060, 7061, 7062};
    static constexpr std::array<int, 3> kOperator2{6606, 6662, 6663};
    static constexpr int kAdvButton = 6655;
    static constexpr int kCclBases = 7234, kCclAdjacent = 6643, kCclAccurate = 6644, kCclLabel = 6598;
    static constexpr int kCclEdit = 7224, kCclUEdit = 6595, kCclHistory = 6597;
    static constexpr int kFixBaseLabel = 6007, kFixBase = 6008, kFixAdjacent = 7111, kFixAccurate = 7112;
    static constexpr std::array<int, 8> kFixLabels{7068, 7069, 7070, 7071, 7072, 7073, 7074, 7075};
    static constexpr std::array<int, 8> kFixEdits{7225, 7226, 7227, 7228, 7229, 7230, 7231, 7232};
    static constexpr std::array<int, 8> kFixUEdits{6016, 6017, 6018, 6019, 6020, 6021, 6612, 6006};
    static constexpr int kClear = 7067;
    static constexpr int kRefineGroup = 6025, kRefineCodeLabel = 6656, kRefineCode = 6665;
    static constexpr int kRefineAdjacent = 6604, kRefineAccurate = 102;
    static constexpr std::array<int, 3> kRefineOperator{6605, 6660, 6661};
    static constexpr int kRefineLabel = 6611, kRefineEdit = 7233, kRefineUEdit = 6607, kRefineHistory = 6664;
    static constexpr int kRefine = 6645, kRefineClear = 7076;
    static constexpr int kCrossGroup = 6024, kCrossSet = 6646;
    static constexpr int kSetList = 7235;
    static constexpr int kPrint = 6726, kDelete = 6647, kSave = 6600, kLoad = 6602, kShow = 6603;
    static constexpr int kTabBrowser = 7114;
    static constexpr std::size_t kTextLength = 450;
    static constexpr std::size_t kFixTextLength = 50;

    SearchFind();
    ~SearchFind() override;

    void OnInitialUpdate() override;
    void AddToResizer() override;
    void RefreshForm() override;
    void UpdateScreenTitles() override;
    void SwitchToScreen(int index) override;

    void SetPageSet(SearchTreePageSet* pages) { pages_ = pages; }
    // Adds sets to the list; with `show` the first is shown at once when AutoShow allows.
    void AddSets(const std::vector<vorla::requests::ResultSetInfo>& sets, bool show);
    void AddToHistory(std::string_view text);

    // The actions, as their buttons run them (each does nothing while its button is off).
    void RunSearch();
    void RunRefine();
    void RunAdvanced();
    void ClearScreen();
    void ShowSelected();
    void DeleteSelected();
    void CrossSelected();
    void PrintSelected();
    void SaveSelected();
    void LoadSet();
    // Opens the history pop-up of a history button.
    void OpenHistory(int button);
    // Writes the settings kept at close and forgets what the SBN dialogs remember; run
    // once, when the form's window goes.
    void SaveAtClose();

    // What the tests look at.
    const FindScreens& Screens() const { return screens_; }
    const RequestHistory& History() const { return history_; }
    const std::vector<vorla::requests::ResultSetInfo>& Sets() const { return sets_; }
    const DatabaseListFile& Databases() const { return databases_; }
    AListBox& SetList();
    bool AdvancedMode() const { return advanced_; }
    int FixedFieldCount() const { return static_cast<int>(fixCodes_.size()); }
    const std::vector<std::string>& FixedCodes() const { return fixCodes_; }
    std::string TextOf(int standardId, int unicodeId) const { return ReadText(standardId, unicodeId, 2000); }
    void SetTextOf(int standardId, int unicodeId, std::string_view text);
    // The edit in use of a pair.
    int EditId(int standardId, int unicodeId) const { return combined_ ? standardId : unicodeId; }
    void SelectSets(const std::vector<int>& lines);
    void SelectBase(int comboId, int row);
    RequestHistoryPopup* HistoryPopup() const { return popup_.get(); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    vorla::win::LResult OnHistoryClosed(vorla::win::WParam chosen, vorla::win::LParam);
    vorla::win::LResult OnDestroyMessage(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnLanguage(vorla::win::WParam, vorla::win::LParam);
    void ShowControl(int id, bool show);
    void SimpleBaseChanged();
    void LoadFixedFields(bool force);
    void UpdateOk();
    void UpdateSetButtons();
    // Focuses the first visible, enabled tab stop after control `id` in tab order.
    void FocusNextAfter(int id);
    int SelectedScreenKind() const;  // 'S', 'C', 'F' or 0
    std::string Adjacency(int adjacentId, int accurateId) const;
    std::vector<vorla::requests::ResultSetInfo> SelectedSets() const;
    std::vector<int> SelectedLines() const;
    std::string ReadText(int standardId, int unicodeId, std::size_t limit) const;
    void SimpleSearch();
    void CclSearch();
    void FixedSearch();

    SearchTreePageSet* pages_ = nullptr;
    DatabaseListFile databases_;
    FindScreens screens_;
    bool adjacencyDefault_ = false;
    bool accurateOffered_ = false;
    bool combined_ = false;
    long autoShow_ = 0;
    RequestHistory history_;
    std::string simpleLibrary_, simpleBase_, fixLibrary_, fixBase_;
    int simpleRow_ = -1, fixRow_ = -1;
    std::vector<std::string> fixCodes_;
    std::string fixLoadedBase_, fixLoadedLibrary_, fixLoadedLanguage_;
    std::vector<std::pair<std::string, std::string>> fixValues_;
    std::array<std::string, 3> lastTexts_, lastCodes_;
    bool advanced_ = false;
    std::vector<vorla::requests::ResultSetInfo> sets_;
    std::unique_ptr<RequestHistoryPopup> popup_;
    int popupEdit_ = 0;
    std::string popupText_;
    bool closed_ = false;
};
