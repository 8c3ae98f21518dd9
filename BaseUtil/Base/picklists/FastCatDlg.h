#pragma once
// A brief bibliographic record made on the server: the server hands out a template of
// rows (label, subfield code, tag), the staff user types the values and the server builds
// the record in the chosen bibliographic library and answers its number. Where the library
// is linked to several bibliographic libraries, `BibLibrary` asks for one first.
// User-interface thread only.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "forms/AScreenDialog.h"
#include "requests/RecordFindServices.h"

class AListBox;

inline constexpr int kFastCatTemplate = 3028;
inline constexpr int kFastCatStatus = 6508;
inline constexpr int kFastCatRows = 10;

struct FastCatRowIds {
    int label, subfield, tag, value;
};
inline constexpr std::array<FastCatRowIds, kFastCatRows> kFastCatRowIds{{{6341, 6379, 6396, 6402},
                                                                         {6342, 6381, 6398, 6409},
                                                                         {6343, 6382, 6399, 6631},
                                                                         {6344, 6383, 6400, 6638},
                                                                         {6345, 6384, 6785, 6642},
                                                                         {6346, 6385, 6786, 6649},
                                                                         {6347, 6386, 6787, 6653},
                                                                         {6348, 6387, 6788, 6660},
                                                                         {6349, 6388, 6789, 6667},
                                                                         {6350, 6389, 6790, 6674}}};

class FastCatDlg : public AScreenDialog {
  public:
    // `failure` gets the status of a failed template (the dialog is then not shown).
    FastCatDlg(vorla::win::Window* parent, std::string_view library, std::string_view bibliographicLibrary,
               std::string_view templateKey, long* recordNumber, int& failure);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string library_;
    std::string bibliographicLibrary_;
    long* recordNumber_;
    std::unique_ptr<vorla::requests::C0161Record> record_;  // this dialog's own copy of the template
    int rows_ = 0;
};

inline constexpr int kBibLibraryTemplate = 3123;
inline constexpr int kBibLibraryList = 6594;

class BibLibrary : public ABaseDialog {
  public:
    BibLibrary(vorla::win::Window* parent, std::vector<std::string> codes, std::string& chosen);
    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void OnSelection();

    std::vector<std::string> codes_;
    std::string& chosen_;
};

// `codes` holds `count` library codes in slots of six characters (code and terminator or
// blanks). 1 with the record number set; 2 when there is no library, the pick or the
// dialog was cancelled, or the template did not load.
int RunFastCatDlg(vorla::win::Window* parent, std::string_view library, std::string_view templateKey,
                  const char* codes, int count, long* recordNumber);
