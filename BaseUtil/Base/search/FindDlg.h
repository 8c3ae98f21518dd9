#pragma once
// A text to find and two options. The dialog searches nothing: after OK the caller
// reads the text and the options and does its own search.
#include <string>

#include "forms/ABaseDialog.h"

inline constexpr int kFindDlgTemplate = 4025;

// The longest text a one-line edit takes at all: the search text of a program whose
// finders look only through what it holds in memory.
inline constexpr int kFindTextEditMaximum = 32767;

// The template and control ids of a find dialog; a program with a template of its own
// names its ids (0: the template has no such control).
struct FindDlgControls {
    int templateId = kFindDlgTemplate;
    int text = 6794;
    int matchCase = 7204;
    int wholeString = 7205;
    int label = 7202;
    int options = 6792;
    // Characters the search text takes.
    int textLimit = 255;
};

class FindDlg : public ABaseDialog {
  public:
    static constexpr int kText = 6794;
    static constexpr int kCase = 7204;
    static constexpr int kWholeString = 7205;
    static constexpr int kLabel = 7202;
    static constexpr int kOptions = 6792;
    static constexpr int kMaxFindText = FindDlgControls{}.textLimit;

    explicit FindDlg(vorla::win::Window* parent);
    FindDlg(vorla::win::Window* parent, const FindDlgControls& controls);

    const std::string& FindText() const { return findText_; }
    int MatchCase() const { return matchCase_; }
    int WholeString() const { return wholeString_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;

  private:
    void CopyControls();

    FindDlgControls ids_;

    std::string findText_;
    int matchCase_ = 0;
    int wholeString_ = 0;
};

// The search forms' templates, registered once.
void RegisterSearchTemplates();
