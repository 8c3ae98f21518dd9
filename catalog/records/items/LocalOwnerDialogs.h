#pragma once
// The holdings dialogs around a record: its local owners (the list, and the
// step that adds or deletes some of the owners the server offers, fetching the
// owners' file for an addition) and the own text of a new holdings record.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

class AListBox;
class ACheckListCtrl;

namespace vorla::catalog {

class LocalOwnerListDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5028;
    static constexpr int kList = 6201, kAdd = 6214, kDelete = 6204;

    // Loads the list at once; `status` is the load's status (run DoModal only on 0).
    LocalOwnerListDialog(vorla::win::Window* parent, const std::string& library, long documentNumber, int& status);

    int Load();
    void ShowList();
    void OnAdd();
    void OnDelete();
    AListBox& List();

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void RunOwnerStep(const char* mode);

    std::string library_;
    long documentNumber_;
};

class LocalOwnerDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5029;
    static constexpr int kList = 6217;

    LocalOwnerDialog(vorla::win::Window* parent, const std::string& library, long documentNumber,
                     const std::string& mode);

    // The local file name for the owners' file: the reply's name when it is a plain
    // file name, else "low<number>.dat".
    static std::string LocalFileName(const std::string& replyName, long documentNumber);
    // The output folder: [LOW] DefaultOutputDir, else the core's private temporary folder.
    static std::string OutputDirectory();
    ACheckListCtrl& Entries();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    int LoadEntries();
    // Downloads the server file into the output folder under `name`: a new file renamed
    // into place. 0 done, else the failure's status (shown).
    int FetchOwnersFile(const std::string& serverFile, const std::string& name);

    std::string library_;
    long documentNumber_;
    std::string mode_;
};

class HolOwnTextDialog : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5000;
    static constexpr int kLibrary = 6041, kSubLibrary = 6043, kNote = 6045, kSaveDefaults = 6046;
    static constexpr int kLibraryLabel = 6036;

    // `text` is the caller's buffer (emptied by the caller first).
    HolOwnTextDialog(vorla::win::Window* parent, const std::string& holLibrary, std::string& text);

    // The text of the three values: "$$a" and the sub-library (or else the library),
    // then "$$n" and the note; empty when all three are blank.
    static std::string BuildText(const std::string& library, const std::string& subLibrary, const std::string& note);
    void SaveDefaults();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    std::string holLibrary_;
    std::string& text_;
};

// SHOW_LOW and the holdings text of the navigation tree.
void RegisterLocalOwnerDialogs();

}  // namespace vorla::catalog
