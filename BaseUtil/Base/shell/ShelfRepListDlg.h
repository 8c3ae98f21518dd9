#pragma once
// The start-point list: the server's list of start values of a shelf report, paged in
// as the user scrolls past its end; the chosen value goes back into the calling edit.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

class AListBox;

class ShelfRepListDlg : public ABaseDialog {
  public:
    static constexpr int kTemplate = 4070;
    static constexpr int kStartLabel = 7093;
    static constexpr int kList = 7094;
    static constexpr int kStartEdit = 7095;
    static constexpr int kValueWidth = 20;
    // Matching lines agree with the value to select in this many characters.
    static constexpr int kMatchWidth = 10;

    ShelfRepListDlg(vorla::win::Window* parent, std::string library, std::string* text);
    // Opens the dialog with its top left corner at a screen point.
    void SetPosition(int x, int y) {
        x_ = x;
        y_ = y;
        positioned_ = true;
    }
    const std::string& Chosen() const { return chosen_; }
    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    // Lists from the edit's value; 0, or the request's failure after its message.
    int ListFrom(const std::string& select);
    void OnEditEnter();
    void OnMoreLines();
    void OnDoubleClick() { OnOK(); }
    void SetPaging(bool more);

    std::string library_;
    std::string* text_;
    std::string chosen_;
    bool more_ = false;
    bool positioned_ = false;
    int x_ = 0;
    int y_ = 0;
};

// 2 when the dialog cannot be made, else its result; on OK the text holds the chosen
// start value. The coordinates are the calling edit's, below which the list opens.
int RunShelfRepListDialog(vorla::win::Window* parent, const std::string& library, int x, int y,
                          std::string& text);
