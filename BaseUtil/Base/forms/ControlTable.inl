// Factory bodies of ControlTable.h.
#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"
// Browser panes and pictures.
#include "forms/APictureCtrl.h"
#include "forms/ATabBrowser.h"

namespace forms_detail {
// A plain edit whose text limit the factory gives (the limit of typed text).
class LimitedEdit : public vorla::win::Edit, public ControlSetup {
public:
    explicit LimitedEdit(int length) : length_(length) {}
    void SetupControl(vorla::win::Window&) override {
        if (length_ > 0) {
            SetLimitText(length_);
        }
    }

private:
    int length_;
};
}  // namespace forms_detail

template <class Owner>
int ControlFactories<Owner>::AddStatic(int id, int) {
    return Register(id, std::make_unique<vorla::win::Static>(), BDLG_STATIC);
}
template <class Owner>
int ControlFactories<Owner>::AddGroupBox(int id) {
    return Register(id, std::make_unique<vorla::win::Static>(), BDLG_GROUP);
}
template <class Owner>
int ControlFactories<Owner>::AddShade(int id) {
    return Register(id, std::make_unique<vorla::win::Static>(), BDLG_SHADE);
}
template <class Owner>
int ControlFactories<Owner>::AddButton(int id) {
    return Register(id, std::make_unique<vorla::win::Button>(), BDLG_BUTTON);
}
template <class Owner>
int ControlFactories<Owner>::AddRadioButton(int id) {
    return Register(id, std::make_unique<vorla::win::Button>(), BDLG_RADIO);
}
template <class Owner>
int ControlFactories<Owner>::AddCheckBox(int id) {
    return Register(id, std::make_unique<vorla::win::Button>(), BDLG_CHECK);
}
template <class Owner>
int ControlFactories<Owner>::AddComboBox(int id) {
    return Register(id, std::make_unique<vorla::win::ComboBox>(), BDLG_COMBO);
}
template <class Owner>
int ControlFactories<Owner>::AddPlainListBox(int id) {
    return Register(id, std::make_unique<vorla::win::ListBox>(), BDLG_LISTBOX);
}
template <class Owner>
int ControlFactories<Owner>::AddEdit(int id, int length) {
    return Register(id, std::make_unique<forms_detail::LimitedEdit>(length), BDLG_EDIT);
}
// --- Browser panes and pictures ---------------------------------------------------------
template <class Owner>
int ControlFactories<Owner>::AddBrowser(int id) {
    return Register(id, std::make_unique<WebBrowserCtrl>(), BDLG_WEB_BROWSER);
}
template <class Owner>
int ControlFactories<Owner>::AddTabBrowser(int id) {
    Owner* owner = static_cast<Owner*>(this);
    return Register(id, std::make_unique<ATabBrowser>(owner, &owner->Resizer()), BDLG_TAB_BROWSER);
}
template <class Owner>
int ControlFactories<Owner>::AddPicture(int id, std::string_view defaultImageName) {
    return Register(id, std::make_unique<APictureCtrl>(defaultImageName), BDLG_PICTURE_CTRL);
}

template <class Owner>
void RegisterTemplateShades(Owner& owner, const vorla::win::Window& window) {
    for (int id : kShadeIds) {
        if (window.Child(id) != nullptr) {
            owner.AddShade(id);
        }
    }
}
