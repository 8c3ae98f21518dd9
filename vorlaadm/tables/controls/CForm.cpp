#include "vorlaadm/tables/controls/CForm.h"

#include "TableTemplates.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "vorlaadm/tables/controls/CFloatDate.h"
#include "platform/win/Template.h"

using namespace vorla::win;

namespace vorlaadm::tables {

void RegisterTableTemplates() {
    static const bool done = [] {
        Templates().AddSource("vorlaadm tables", vorla::templates::TableTemplates());
        return true;
    }();
    (void)done;
}

CToolTipStatic::CToolTipStatic(int column, std::string tip) : column_(column), text_(std::move(tip)) {}

const MessageMap& CToolTipStatic::ClassMessageMap() {
    static const MessageMap map{&Static::ClassMessageMap(),
                                {
                                    MapMessage(msg::Create, &CToolTipStatic::OnCreate),
                                    MapMessage(msg::RButtonDown, &CToolTipStatic::OnRButtonDown),
                                }};
    return map;
}

LResult CToolTipStatic::OnCreate(WParam, LParam) {
    const LResult r = Default();
    if (r != -1 && tip_.Create(*this, true)) {
        // The description is shown as it stands, wrapped at half the work area.
        tip_.SetPlainText(true);
        tip_.SetMaxTipWidth(WorkAreaRect().Width() / 2);
        tip_.AddTool(*this, text_, 1);
        tip_.Activate(true);
    }
    return r;
}

LResult CToolTipStatic::OnRButtonDown(WParam, LParam) {
    if (TableFormPane* form = TableFormOf(Parent()))
        if (TableEditorHost* host = form->FormHost()) {
            // The help opens from the caption's bottom-right corner.
            const Rect r = WindowRect();
            const Point corner = Parent() != nullptr ? Parent()->ClientToScreen(Point{r.right, r.bottom})
                                                     : Point{r.right, r.bottom};
            host->ShowColumnHelpAt(column_, Rect{corner.x, corner.y, corner.x + 300, corner.y + 100});
        }
    return Default();
}

CForm::CForm(Window* parent, TableEditorHost* host)
    : AScrollDialog((RegisterTableTemplates(), kFormTemplate), parent, "Form"), host_(host) {}

CForm::~CForm() { DeleteFields(); }

void CForm::AddField(std::unique_ptr<CToolTipStatic> caption, std::unique_ptr<Window> field) {
    captions_.push_back(std::move(caption));
    fields_.push_back(std::move(field));
}

void CForm::DeleteFields() {
    for (std::size_t i = fields_.size(); i-- > 0;) {
        if (fields_[i] && fields_[i]->IsWindow())
            fields_[i]->Destroy();
        if (captions_[i] && captions_[i]->IsWindow())
            captions_[i]->Destroy();
    }
    fields_.clear();
    captions_.clear();
}

Window* CForm::Field(int column) const {
    return column >= 0 && column < FieldCount() ? fields_[static_cast<std::size_t>(column)].get() : nullptr;
}

CToolTipStatic* CForm::Caption(int column) const {
    return column >= 0 && column < static_cast<int>(captions_.size()) ? captions_[static_cast<std::size_t>(column)].get()
                                                                      : nullptr;
}

bool CForm::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (code == notify::EditChange)
        if (auto* date = dynamic_cast<CFloatDate*>(Window::FromHandle(control)); date != nullptr && host_ != nullptr)
            for (std::size_t column = 0; column < fields_.size(); ++column)
                if (fields_[column].get() == date)
                    host_->SetCellText(date->Line() >= 0 ? date->Line() : -1, static_cast<int>(column),
                                       date->Cancelled() ? std::string() : date->Value());
    return AScrollDialog::OnCommand(id, code, control, result);
}

bool CForm::PreTranslateMessage(Message& m) {
    // Escape goes to the field that has the focus and never cancels the form.
    if (m.id == msg::KeyDown && m.wParam == vk::Escape) {
        Window* focus = Window::Focus();
        if (focus != nullptr && focus != this && !focus->PreTranslateMessage(m))
            focus->Send(msg::KeyDown, m.wParam, m.lParam);
        return true;
    }
    return AScrollDialog::PreTranslateMessage(m);
}

}  // namespace vorlaadm::tables
