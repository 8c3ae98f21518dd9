#pragma once
// The small dialogs of the course documents: the four notes of a document, the
// copyright values of a document of a course (C1706 GET-RIGHTS, PUT-RIGHTS), and the
// patron of course hold requests (resolved through C0106; the choices and the typed
// ID are remembered between runs in the program's GuiSys.ini, which stays private to
// its owner).
// User-interface thread only.
#include <array>
#include <string>

#include "forms/ABaseDialog.h"
#include "forms/AScreenDialog.h"

namespace vorla::pelvo {

class CourseDocNotes : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5169;
    static constexpr std::array<int, 4> kEdits = {6594, 6596, 6637, 6597};
    static constexpr std::size_t kNoteLength = 100;

    CourseDocNotes(vorla::win::Window* parent, std::string& note1, std::string& note2, std::string& note3,
                   std::string& note4);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::array<std::string*, 4> notes_;
};
// IDOK (1) when the notes were taken over.
int RunCourseDocNotes(vorla::win::Window* parent, std::array<std::string, 4>& notes);

class CopyrightValuesDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5080;
    static constexpr int kUrl = 6732, kCopyright = 6727, kFeeType = 6710, kProvider = 6719, kCost = 6690;
    static constexpr int kStatus = 7625;

    CopyrightValuesDlg(vorla::win::Window* parent, const std::string& library, const std::string& courseNumber,
                       long courseSequence, const std::string& base, long catalogueDocument);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string library_, courseNumber_, base_;
    long courseSequence_ = 0, catalogueDocument_ = 0;
};

class CourseHoldReqDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5170;
    static constexpr int kId = 6812, kMarkPrinted = 6784, kExactCopy = 7637;
    static constexpr std::size_t kIdLength = 255;

    // `patron` gets the resolved patron ID on OK; the flags "Y" or "N" on every close.
    CourseHoldReqDlg(vorla::win::Window* parent, const std::string& library, std::string& patron,
                     std::string& markPrinted, std::string& exactCopy);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override;
    void OnCancel() override;

  private:
    void UpdateOk();
    void SaveChoices();
    std::string TypedId() const;

    std::string library_;
    std::string& patron_;
    std::string& markPrinted_;
    std::string& exactCopy_;
    std::string resolved_;
    bool saved_ = false;
};

}  // namespace vorla::pelvo
