#pragma once
// Two dialogs of the desk: one hold request changed (HoldUpdateDlg, on its own copy of
// the request under the key its GET returned) and the new due date of a recalled loan
// with its recall letter (RecallDatesDlg).
// User-interface thread only.
#include <memory>

#include "circulation/CirculationShape.h"
#include "circulation/HoldRecords.h"
#include "forms/AScreenDialog.h"

namespace vorla::pelvo {

class HoldUpdateDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5019;
    static constexpr int kOk = 6958, kStatus = 6357, kRush = 6480, kExact = 6474;
    static constexpr int kSubLibrary = 6885, kItemStatus = 6706, kCollection = 6617;

    // `loaded` false when the request could not be read (the error was shown).
    HoldUpdateDlg(vorla::win::Window* parent, long documentNumber, long itemSequence, long requestSequence,
                  bool& loaded);
    ~HoldUpdateDlg() override;

    void UpdateFilters();
    void OnAccept();
    const C0421Record* Record() const { return record_.get(); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override {}

  private:
    RequestKey key_;
    std::unique_ptr<C0421Record> record_;
};

class RecallDatesDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5112;
    static constexpr int kOriginalDue = 7461, kOriginalHour = 7465, kNewDue = 7464, kNewHour = 7467;
    static constexpr int kRush = 7468;

    RecallDatesDlg(vorla::win::Window* parent, long documentNumber, long itemSequence, bool& loaded);

    void OnRushRecall();
    void OnAccept();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override { OnAccept(); }

  private:
    void Fill();
    long documentNumber_ = 0;
    long itemSequence_ = 0;
};

// 1 after a change, 2 on Cancel or when the request could not be read.
int RunHoldUpdateDlg(vorla::win::Window* parent, long documentNumber, long itemSequence, long requestSequence);
inline int RunHoldUpdateDialog(vorla::win::Window* parent, long documentNumber, long itemSequence,
                               long requestSequence) {
    return RunHoldUpdateDlg(parent, documentNumber, itemSequence, requestSequence);
}
// 1 when the new dates were stored and the letter printed, else 2.
int RunRecallDatesDlg(vorla::win::Window* parent, long documentNumber, long itemSequence);

}  // namespace vorla::pelvo
