#pragma once
// The form view of one table line: a scrolling pane beside the grid with a caption and an
// editor per column, one below the other. The table editor builds it (captions and fields
// created as its children and handed over), empties it before the next build, and moves,
// shows and focuses it. Escape never closes it and Enter never ends it.
// User-interface thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/win/Controls.h"
#include "platform/win/ToolTip.h"
#include "services/dialog/AScrollDialog.h"
#include "vorlaadm/tables/controls/TableEditorHost.h"

namespace vorlaadm::tables {

inline constexpr int kFormTemplate = 5012;
// The table windows' templates, registered once.
void RegisterTableTemplates();

// A column's caption: its description as a tool tip, its help on a right click.
class CToolTipStatic : public vorla::win::Static {
  public:
    CToolTipStatic(int column, std::string tip);
    int Column() const { return column_; }
    const vorla::win::ToolTip& Tip() const { return tip_; }

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnCreate(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnRButtonDown(vorla::win::WParam, vorla::win::LParam);
    int column_;
    std::string text_;
    vorla::win::ToolTip tip_;
};

class CForm : public AScrollDialog, public TableFormPane {
  public:
    CForm(vorla::win::Window* parent, TableEditorHost* host);
    ~CForm() override;

    TableEditorHost* FormHost() override { return host_; }
    // Takes a caption and the column's editor, both already created as children.
    void AddField(std::unique_ptr<CToolTipStatic> caption, std::unique_ptr<vorla::win::Window> field);
    void DeleteFields();
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    vorla::win::Window* Field(int column) const;
    CToolTipStatic* Caption(int column) const;

    bool PreTranslateMessage(vorla::win::Message& message) override;

  protected:
    // A date field's change goes to the line at once.
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override {}
    void OnCancel() override {}

  private:
    TableEditorHost* host_;
    std::vector<std::unique_ptr<CToolTipStatic>> captions_;
    std::vector<std::unique_ptr<vorla::win::Window>> fields_;
};

}  // namespace vorlaadm::tables
