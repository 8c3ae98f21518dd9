#pragma once
// The correction of one heading's display form: the old display form, normalized form
// and key beside the new ones; staff edit the new display form, the server derives the
// normalized form and key from it (Correct) and stores it (Update). A changed display
// form must be corrected again before it is stored. A field the server refuses (status
// 20) is marked with the server's text. On OK the caller's text holds the new display
// form.
// User-interface thread only.
#include <array>
#include <string>

#include "forms/AScreenDialog.h"

class CorrectDisplayDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 3122;
    // The six fields in record order: old display, old normalized, old key, new display,
    // new normalized, new key; font-aware and Unicode edits.
    static constexpr std::array<int, 6> kFontEdits{6874, 6876, 6878, 6875, 6877, 6879};
    static constexpr std::array<int, 6> kUnicodeEdits{6892, 6893, 6894, 6895, 6896, 6897};
    // Server positions of the six fields.
    static constexpr std::array<int, 6> kPositions{3, 4, 5, 0, 1, 2};
    static constexpr std::array<int, 6> kWidths{2000, 2000, 69, 2000, 2000, 69};
    static constexpr int kNewDisplay = 3;
    static constexpr int kUpdate = 6866, kCorrect = 6873, kMessage = 6872, kRule = 98;
    static constexpr int kStatusFieldError = 20;

    // Asks the server for the heading's record at once; a failure is shown and its status
    // put in `status` (the dialog is then not to be run).
    CorrectDisplayDlg(vorla::win::Window* parent, const std::string& library, long heading, std::string& text,
                      int& status);

    void OnCorrect();
    void OnUpdate();
    void OnNewDisplayChange();
    void ShowRecord();
    void ReadRecord();

    bool FontEdits() const { return combined_; }
    int EditId(int field) const { return (combined_ ? kFontEdits : kUnicodeEdits)[static_cast<std::size_t>(field)]; }
    std::string FieldText(int field) const;
    void SetFieldText(int field, std::string_view text);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    bool Usable(int id) const;
    void Enable(int id, bool on);
    void Send(bool store);

    std::string library_;
    long heading_ = 0;
    std::string& text_;
    bool combined_ = false;
};

// The browse form's runner: 1 with `text` the new display form, 2 otherwise.
int RunCorrectDisplayDlg(vorla::win::Window* parent, const std::string& library, long heading, std::string& text);
