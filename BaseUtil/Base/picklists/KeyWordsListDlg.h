#pragma once
// The keyword search of one server table (vendors, budgets, patrons, interlibrary
// partners): the staff user types words, the server lists the records that hold them and
// OK hands the chosen record's key back. The first search (without words) is asked at
// construction; when it fails the dialog is not shown.
// User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "requests/ServiceRequest.h"

class AListBox;

inline constexpr int kKeyWordsTemplate = 3068;
inline constexpr int kKeyWordsLabel = 6009;
inline constexpr int kKeyWordsEdit = 6402;
inline constexpr int kKeyWordsList = 6379;
inline constexpr int kKeyWordsSearch = 6467;
inline constexpr int kKeyWordsLength = 510;

// The tables searched, by kind.
enum KeyWordsKind { kKeyWordsVendors = 70, kKeyWordsBudgets = 76, kKeyWordsPatrons = 303, kKeyWordsPartners = 700 };

class KeyWordsListDlg : public ABaseDialog {
  public:
    // `outName` is read for kinds 70 (required) and 303; `result` gets 0 or the status of
    // the failing first search. An unknown kind fails with status -1, nothing sent.
    KeyWordsListDlg(vorla::win::Window* parent, std::string_view library, std::string* outCode,
                    std::string* outName, int kind, int vendorType, int& result, int modeFlag = 0,
                    long extraNumber = 0);

    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    int Search(const std::string& words, vorla::requests::RequestResult& out);
    void OnSearch();
    void OnDoubleClick();

    std::string library_;
    std::string* outCode_;
    std::string* outName_;
    int kind_;
    std::string table_;
    int type_;
    bool mode_;
    long extraNumber_;
    std::vector<std::string> firstItems_;
};

// Builds, runs and deletes the dialog: 1 with the buffers filled, 2 on Cancel or when the
// first search failed.
int RunKeyWordsListDlg(vorla::win::Window* parent, std::string_view library, std::string* outCode,
                       std::string* outName, int kind, int vendorType, int modeFlag = 0, long extraNumber = 0);
