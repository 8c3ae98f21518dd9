#pragma once
// The bases a record is to be looked for in ("locate"): the rows of locate.dat with a
// tick each, the ticks remembered in GuiSys.ini, and the SBN locate dialog for an SBN
// base when it is the only one ticked. After OK the caller reads the targets in list
// order and, with the SBN kind, builds the SBN request from the record's locate text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/ABaseDialog.h"
#include "search/DatabaseListFile.h"

inline constexpr int kSearchLocateTemplate = 4016;

struct LocateTarget {
    std::string base;
    std::string library;
};

class SearchLocate : public ABaseDialog {
  public:
    static constexpr int kList = 6708;
    static constexpr int kLabel = 6707;
    static constexpr int kAdvanced = 6047;
    static constexpr char kSbnKind = '3';
    static constexpr std::size_t kMaxSelected = 10000;
    static constexpr std::size_t kMaxSbnText = 2000;

    explicit SearchLocate(vorla::win::Window* parent);
    ~SearchLocate() override;

    const std::vector<LocateTarget>& Targets() const { return targets_; }
    // '3' while the only ticked row was an SBN row when the dialog closed, else 0.
    char SbnKindCode() const { return sbnKind_; }
    const std::string& SbnLibrary() const { return sbnLibrary_; }
    const std::string& SbnRequest() const { return sbnRequest_; }
    const std::string& SbnText() const { return sbnText_; }
    // Builds the SBN request from a record's locate text into the two SBN texts; 0 when
    // the dialog holds no SBN kind or no request could be built.
    int BuildSbnRequest(const std::string& locateText);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void TicksChanged();
    void RunAdvanced();
    std::vector<int> TickedRows() const;

    DatabaseListFile bases_;
    std::vector<LocateTarget> targets_;
    char sbnKind_ = 0;
    std::string sbnLibrary_;
    std::string sbnRequest_;
    std::string sbnText_;
};

// Whether `code` is one of the codes of a remembered text (codes separated by commas
// or blanks); a code that only begins another does not count.
bool SelectedBaseHolds(std::string_view selected, std::string_view code);
// The codes separated by commas, at most `limit` characters: cut before the first code
// that does not fit whole.
std::string JoinSelectedBases(const std::vector<std::string>& codes, std::size_t limit);
