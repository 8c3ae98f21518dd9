#pragma once
// The plain in-place edit of the administration tools' grids: free text with a case style
// and a length limit. When it loses the focus it reports the end of the edit to the dialog
// that holds the grid and then, with message 0x49E, to the window above that dialog (the
// dialog that holds the grid when the grid sits in a splitter pane).
// User-interface thread only.
#include <string>

#include "forms/FloatEditors.h"

namespace vorlaadm::tables {

inline constexpr unsigned kEditEndedMessage = 0x49E;  // wParam: the GridDispInfo of the end

class CGridEdit : public FloatEdit {
  public:
    void StartEdit(int line, int column, std::string text, const std::string& caseWord, int length);
    bool PreTranslateMessage(vorla::win::Message& message) override;

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnGridEditKillFocus(vorla::win::WParam, vorla::win::LParam);
};

}  // namespace vorlaadm::tables
