// The patron picture dialog.
#include "pelvo/patrons/PictureBrowse.h"

#include "core/ClientSettings.h"
#include "forms/APictureCtrl.h"
#include "pelvo/patrons/PatronRecords.h"
#include "picklists/MessageDialogs.h"
#include "platform/win/MessageBox.h"

namespace vorla::pelvo {

namespace win = vorla::win;
namespace cmd = vorla::win::cmd;

namespace {
constexpr const char* kFilter =
    "Picture Files (*.jpg;*.jpeg;*.gif;*.bmp;*.jif;*.dib;*.rle)|              *.jpg; *.jpeg; *.gif; *.bmp; "
    "*.jif; *.dib; *.rle|All Files (*.*)|*.*||";
}

const win::MessageMap& PictureBrowse::ClassMessageMap() {
    static const win::MessageMap map{&ABaseDialog::ClassMessageMap(),
                                     {
                                         win::MapCommand(kBrowse, &PictureBrowse::OnBrowse),
                                         win::MapCommand(kDeleteButton, &PictureBrowse::OnDelete),
                                     }};
    return map;
}

PictureBrowse::PictureBrowse(win::Window* parent)
    : ABaseDialog(parent, "PictureBrowse", (RegisterPatronTemplates(), kTemplate)) {
    for (int id : {kBrowse, static_cast<int>(cmd::Ok), kDeleteButton, static_cast<int>(cmd::Cancel),
                   static_cast<int>(cmd::Help)})
        AddButton(id);
    AddPicture(kPreview, "DefBor.gif");
}

bool PictureBrowse::OnInitDialog() {
    const bool r = ABaseDialog::OnInitDialog();
    ReadProgramSetting("Patron", "PictureDirectory", "", directory_, 256, 1, 0);
    if (directory_.size() > 256)
        directory_.resize(256);
    return r;
}

void PictureBrowse::OnBrowse() {
    if (!ButtonUsable(*this, kBrowse))
        return;
    win::FileChooserRequest request;
    request.kind = win::FileChooserRequest::Kind::Open;
    request.owner = Handle();
    request.filter = kFilter;
    request.initialDirectory = directory_;
    const std::optional<std::string> chosen = win::ChooseFileToOpen(this, request);
    if (!chosen || chosen->empty())
        return;
    auto* preview = dynamic_cast<APictureCtrl*>(Item(kPreview));
    const bool loaded = preview != nullptr && preview->LoadPictureFile(*chosen) == 1;
    // The path is kept as chosen: a file name the code page cannot hold stays the same file.
    path_ = loaded ? *chosen : std::string();
    if (win::Window* ok = Item(cmd::Ok))
        ok->Enable(loaded);
}

void PictureBrowse::OnOK() {
    if (ButtonUsable(*this, cmd::Ok))
        EndDialog(kChosen);
}

void PictureBrowse::OnDelete() {
    if (ButtonUsable(*this, kDeleteButton))
        EndDialog(kDelete);
}

}  // namespace vorla::pelvo
