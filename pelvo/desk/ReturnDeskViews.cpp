// The return desk's templates and the makers of its forms.
#include "pelvo/desk/ReturnHistory.h"
#include "pelvo/desk/ReturnSession.h"
#include "pelvo/desk/ReturnTemplates.h"
#include "pelvo/desk/ReturnUserInfo.h"
#include "platform/win/Template.h"
#include "ReturnDeskTemplates.h"

namespace vorla::pelvo {

void RegisterReturnTemplates() {
    static const bool done = [] {
        vorla::win::Templates().AddSource("return desk", vorla::templates::ReturnDeskTemplates());
        return true;
    }();
    (void)done;
}

namespace {
template <class View>
MultiViewSplitter::ViewMaker MakerOf() {
    return [](vorla::win::Window& parent, int id, const vorla::win::Rect& rect) -> std::unique_ptr<vorla::win::Window> {
        auto view = std::make_unique<View>();
        if (!view->CreateView(parent, id, rect))
            return nullptr;
        return view;
    };
}
}  // namespace

void RegisterReturnDeskViews() {
    RegisterReturnTemplates();
    RegisterDeskView("ReturnUserInfo", MakerOf<ReturnUserInfo>());
    RegisterDeskView("ReturnSession", MakerOf<ReturnSession>());
    RegisterDeskView("ReturnHistory", MakerOf<ReturnHistory>());
}

}  // namespace vorla::pelvo
