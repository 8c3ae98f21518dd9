#pragma once
// Three small window classes of the shell: the transaction log window (the server calls
// of this session, newest first), the edit that batch-service dialogs create for a
// parameter together with its button, and the plain view of splitter panes without a
// form. User-interface thread only.
#include <memory>

#include "forms/ABaseDialog.h"
#include "forms/VorlaEdit.h"

class AListBox;
class LineLog;

inline constexpr int kTransLogTemplate = 3113;

class TransLogWindow : public ABaseDialog {
  public:
    static constexpr int kList = 6796;

    // The log shown; null: the service router's.
    explicit TransLogWindow(vorla::win::Window* parent, const LineLog* log = nullptr);
    ~TransLogWindow() override;

    AListBox& List();
    // The list line of one log line (short lines give empty fields).
    static std::string BuildLine(std::string_view logLine, char direction);

  protected:
    bool OnInitDialog() override;

  private:
    void FillList();
    const LineLog* log_ = nullptr;
};

// Constructs the window, runs it modally and destroys it; 0.
int RunTransLogWindow(vorla::win::Window* parent);

// A parameter edit of a batch-service dialog: owns the button its creator attaches.
class AExpDlgEdit : public VorlaEdit {
  public:
    AExpDlgEdit(vorla::win::Window* owner, int controlId, int fieldLength, int kind);
    ~AExpDlgEdit() override;

    void AttachButton(std::unique_ptr<vorla::win::Window> button) { button_ = std::move(button); }
    vorla::win::Window* Button() const { return button_.get(); }
    int Kind() const { return kind_; }

  private:
    std::unique_ptr<vorla::win::Window> button_;
    int kind_ = 0;
};

// A view that only paints its background (button face); clicking it does not make it
// the frame's active view.
class AGenView : public vorla::win::Window {
  public:
    AGenView() = default;
    ~AGenView() override;
    bool CreateView(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnPaint(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMouseActivate(vorla::win::WParam, vorla::win::LParam);
};
