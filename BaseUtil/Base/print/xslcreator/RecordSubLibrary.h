#pragma once
// The sub-libraries or order units a server record belongs to (a vendor or a staff user
// record): the codes that can be chosen beside the record's own, moved between the two
// lists, and written back into the record's 500 code slots. User-interface thread only.
#include <string>
#include <vector>

#include "forms/ABaseDialog.h"
#include "requests/BatchServices.h"

class AListBox;

// The templates of the chooser (3082) and the form-format editor (3127).
void RegisterXslCreatorTemplates();

namespace record_codes {
// The record's codes: up to the first empty slot.
std::vector<std::string> Read(const vorla::requests::C0145Record& record);
// Every slot blanked, then the codes from the first slot on; false (nothing changed) when
// there are more codes than slots.
bool Write(vorla::requests::C0145Record& record, const std::vector<std::string>& codes);
// The code list name offered for a record kind 1 to 5; empty for others.
std::string ListName(int recordKind);
}  // namespace record_codes

class RecordSubLibrary : public ABaseDialog {
  public:
    static constexpr int kTemplate = 3082;
    static constexpr int kAvailable = 6182, kChosen = 6068, kAdd = 6484, kRemove = 6483;
    static constexpr int kAddBitmap = 512, kRemoveBitmap = 516;

    // Reads the record and the code list; `failure` is the status of a failed call.
    RecordSubLibrary(vorla::win::Window* parent, std::string library, int recordKind, std::string recordKey,
                     int& failure);

    void OnAdd();
    void OnRemove();
    // The codes of the record's list, in order.
    std::vector<std::string> ChosenCodes();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    AListBox& List(int id);
    void UpdateRemove();

    std::string library_;
    int recordKind_;
    std::string recordKey_;
    std::vector<std::string> available_;
    bool readAgain_ = false;
};

// Runs the chooser; 2 without a dialog when the record or the code list could not be read,
// else the dialog's result (1 after a save).
int RunRecordSubLibraryDlg(vorla::win::Window* parent, const std::string& library, int recordKind,
                           const std::string& recordKey);
