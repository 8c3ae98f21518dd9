/*
 * Builds the fields of a desk input bar and reads back what was typed into its edit. The
 * constructor only stores the settings that tell one bar from another; CreateFields uses them
 * later, once the bar exists. The edit it creates is kept in edit_, which ReadText depends on.
 */
#include "pelvo/desk/InputBars.h"

#include "forms/ToolBarControls.h"
#include "forms/VorlaEdit.h"

namespace vorla::pelvo {

DeskInputBar::DeskInputBar(const char* name, int goId, int bitmap, int listId, int length, bool upperCase,
                           const char* autoInputSection, int inputKind)
    : AppToolBar(name, false),
      goId_(goId),
      bitmap_(bitmap),
      listId_(listId),
      length_(length),
      upperCase_(upperCase),
      autoInputSection_(autoInputSection),
      inputKind_(inputKind) {}

void DeskInputBar::FillButtons(std::vector<ToolBarButtonRecord>& records) {
    records.push_back({kBitmapFieldId, "", 0, 0, 1, false});
    records.push_back({0, "", 1, 0, 1, false});
    records.push_back({kExpandFieldId, "", 2, 0, 1, false});
    records.push_back({goId_, "Go.bmp", 3, 0, 0, true});
    records.push_back({0, "", 4, 0, 1, false});
    records.push_back({kInfoFieldId, "", 5, 0, 1, false});
}

int DeskInputBar::FieldWidth(int fieldId) const {
    switch (fieldId) {
    case kBitmapFieldId: return 25;
    case kExpandFieldId: return 150;
    case kInfoFieldId: return 400;
    default: return AppToolBar::FieldWidth(fieldId);
    }
}

bool DeskInputBar::CreateFields(const std::string& library) {
    // The image is chosen by the bitmap number: 904 takes the user image, any other number the
    // item image.
    if (CreateBitmapField(ButtonImagePath(bitmap_ == 904 ? "UserBar.bmp" : "ItemBar.bmp")) == nullptr)
        return false;
    edit_ = CreateExpandEditField(length_, 0, upperCase_, -1, listId_);
    if (edit_ == nullptr)
        return false;
    edit_->SetLimitText(length_);
    edit_->SetAutoInput(autoInputSection_, library.c_str(), inputKind_);
    // On a failure here edit_ is already set, so a non-null Edit() doesn't prove that CreateFields
    // succeeded.
    if (CreateInfoField() == nullptr)
        return false;
    SetToolTip("Go", goId_);
    return true;
}

std::string DeskInputBar::ReadText(bool packAll) const {
    if (edit_ == nullptr)
        return {};
    std::string text = edit_->Text();
    // The cut comes before the blanks are removed, so leading blanks count toward the length.
    if (text.size() > static_cast<std::size_t>(length_))
        text.resize(static_cast<std::size_t>(length_));
    std::size_t start = text.find_first_not_of(' ');
    // Text of blanks alone gives an empty string.
    text = start == std::string::npos ? std::string() : text.substr(start);
    // "  AB 12" gives "AB 12", or "AB12" with packAll.
    if (packAll)
        std::erase(text, ' ');
    return text;
}

}  // namespace vorla::pelvo
