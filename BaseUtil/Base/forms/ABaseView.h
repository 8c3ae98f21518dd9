#pragma once
// The base of client views that draw themselves instead of holding a form template (the
// cataloguing record editor): a named plain window with a button-face background, F1
// help by its name, and activation inside the main frame's multi-view splitters.
// User-interface thread only.
#include <string>
#include <string_view>

#include "platform/win/Window.h"

class ABaseView : public vorla::win::Window {
public:
    static constexpr size_t kMaxName = 43;
    static constexpr size_t kMaxShownName = 100;

    ABaseView() = default;
    explicit ABaseView(std::string_view name);
    ~ABaseView() override;

    // Creates the view's window in `parent` (a pane, a frame's client).
    bool CreateView(vorla::win::Window& parent, int id, const vorla::win::Rect& rect);
    // Rebuilds what the view shows; nothing in the base.
    virtual void RefreshView() {}
    const std::string& Name() const { return name_; }

    bool PreTranslateMessage(vorla::win::Message& message) override;

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // Fills the client area; views draw over it.
    virtual void OnDraw(vorla::win::DrawContext& dc);

private:
    vorla::win::LResult OnPaint(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnMouseActivate(vorla::win::WParam, vorla::win::LParam);
    vorla::win::LResult OnHelp(vorla::win::WParam, vorla::win::LParam);

    std::string name_;
};

// F1 on a named view or tree: the help topic of the name, or the name in a box when
// [Main] F1Help of the program's GuiSys.ini is not "Y". False (nothing shown) for a help
// request of a menu item or an empty name: the caller's base handling answers then.
bool ShowNamedViewHelp(const vorla::win::Window* owner, const std::string& name, const vorla::win::HelpInfo* info);
