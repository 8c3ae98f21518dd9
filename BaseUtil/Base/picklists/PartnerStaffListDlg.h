#pragma once
// Two more paged pick lists: interlibrary-loan partners (one, or several for the batch
// services, which get the codes each followed by a blank) and staff users.
// User-interface thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "forms/ABaseDialog.h"
#include "picklists/KeyPagedList.h"

class AListBox;

inline constexpr int kPartnerListTemplate = 3146;
inline constexpr int kPartnerListSortFrame = 6378;
inline constexpr int kPartnerListByName = 6461;
inline constexpr int kPartnerListByCode = 6459;
inline constexpr int kPartnerListStartLabel = 6340;
inline constexpr int kPartnerListStart = 6401;
inline constexpr int kPartnerListSingle = 6379;
inline constexpr int kPartnerListMulti = 6381;
inline constexpr int kPartnerListKeyWords = 6344;

inline constexpr int kStaffListTemplate = 3144;
inline constexpr int kStaffListStartLabel = 6909;
inline constexpr int kStaffListStart = 6910;
inline constexpr int kStaffList = 6911;

struct PartnerListLine {
    std::string code;  // 1-20
    std::string name;  // 21-70
};
PartnerListLine ParsePartnerListLine(std::string_view text);

struct StaffListLine {
    std::string code;  // 1-10
    std::string name;  // 11-160
};
StaffListLine ParseStaffListLine(std::string_view text);

class PartnerListDlg : public ABaseDialog {
  public:
    // `codesCapacity`: the most characters the caller's code buffer takes in multi-select
    // mode (0: no limit).
    PartnerListDlg(vorla::win::Window* parent, std::string_view library, std::string* outCode,
                   std::string* outName, std::string* outThird, int& result, long filterNumber,
                   bool multiSelect, std::size_t codesCapacity = 0);
    ~PartnerListDlg() override;

    AListBox& List();
    // Opens beside the control that asked for the list (a pick button or its field), at
    // its trailing edge for the interface language's direction, inside the work area.
    // Without it the stored placement holds. Call before the modal run.
    void OpenBeside(const vorla::win::Window* control);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    vorla::requests::RequestResult ListFrom(const std::string& start, int kind);
    bool ByName() const;
    void ApplyStartPoint();
    void Refresh(const std::string& select);
    void OnSelection();
    void OnStartPoint() { ApplyStartPoint(); }
    void OnSort();
    void OnMoreAfter();
    void OnKeyWords();
    void OnDoubleClick() { OnOK(); }

    std::string library_;
    std::string* outCode_;
    std::string* outName_;
    std::string* outThird_;
    long filterNumber_;
    bool multi_;
    std::size_t capacity_;
    bool saveStart_ = false;
    bool initialising_ = true;
    std::string code_, name_, third_;
    std::unique_ptr<picklists::KeyPagedList> paging_;
    std::optional<vorla::win::Rect> anchor_;  // screen pixels
};

class StaffListDlg : public ABaseDialog {
  public:
    StaffListDlg(vorla::win::Window* parent, std::string_view library, int value1, int value2,
                 std::string* outCode, std::string* outName, int value3, bool admin, int& result);
    ~StaffListDlg() override;

    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void ApplyStartPoint();
    void Refresh();
    void OnStartPoint() { ApplyStartPoint(); }
    void OnMoreAfter();
    void OnDoubleClick() { OnOK(); }

    std::string library_;
    std::string* outCode_;
    std::string* outName_;
    bool saveStart_ = false;
    std::unique_ptr<picklists::KeyPagedList> paging_;
};

// Multi-select: on 1 `outCodes` holds the chosen codes, each followed by a blank, in at
// most `capacity` characters; choices that do not fit are refused with a message and the
// dialog stays open. 2 on Cancel. The two numbers are not used.
int RunPartnerListDlg(vorla::win::Window* parent, std::string_view library, int value1, int value2,
                      std::string* outCodes, std::size_t capacity);
// 1 with code and name given, 2 on Cancel or when the first list failed. The three
// numbers are not used.
int RunStaffListDlg(vorla::win::Window* parent, std::string_view library, int value1, int value2,
                    std::string* outCode, std::string* outName, int value3);
