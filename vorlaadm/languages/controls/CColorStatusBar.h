#pragma once
// A status bar whose panes show texts in colours of their own: record i of `paneTexts`
// is drawn in pane i, framed; a record with an empty text draws nothing, not even its
// frame, and without any record the bar stays as erased. The standard pane texts are
// never drawn. The owner sets the panes up through the standard status-bar interface.
// User-interface thread only.
#include <string>
#include <vector>

#include "platform/win/DrawContext.h"
#include "platform/win/Frames.h"

namespace vorla::admin {

struct StatusPaneText {
    vorla::win::Color color = 0;
    std::string text;
};

class CColorStatusBar : public vorla::win::StatusBar {
  public:
    std::vector<StatusPaneText> paneTexts;

    // Replaces record `index`; false for an index outside the records.
    bool SetPaneRecord(int index, StatusPaneText record);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnPaint(vorla::win::WParam, vorla::win::LParam);
    void DrawPane(vorla::win::DrawContext& dc, vorla::win::Rect pane, const StatusPaneText& record) const;
};

}  // namespace vorla::admin
