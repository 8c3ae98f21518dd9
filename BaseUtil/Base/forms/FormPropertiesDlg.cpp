#include "forms/FormPropertiesDlg.h"

#include <cstdlib>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/WindowPlacement.h"
#include "platform/win/Controls.h"
#include "commands/HelpTopics.h"

namespace {
constexpr int kKeyList = 6010;
constexpr int kFirstTabEdit = 6013;
}  // namespace

FormPropertiesDlg::FormPropertiesDlg(vorla::win::Window* parentForm, std::string_view formName,
                                     const std::vector<std::string>* textKeys, int screenCount)
    : Dialog((RegisterFrameworkTemplates(), kFormPropertiesTemplate), parentForm),
      formName_(formName),
      textKeys_(textKeys),
      screenCount_(screenCount) {}

FormPropertiesDlg::~FormPropertiesDlg() = default;

const vorla::win::MessageMap& FormPropertiesDlg::ClassMessageMap() {
    static const vorla::win::MessageMap map{
        &Dialog::ClassMessageMap(),
        {
            vorla::win::MapCommand(vorla::win::cmd::Help, &FormPropertiesDlg::OnHelp),
            vorla::win::MapControl(vorla::win::notify::EditChange, kFirstTabEdit, &FormPropertiesDlg::OnFirstTabChanged),
        }};
    return map;
}

void FormPropertiesDlg::OnHelp() { ShowHelpTopic("FormProperties"); }

void FormPropertiesDlg::SetTexts() {
    const DialogTextItem items[] = {
        {vorla::win::cmd::Ok, "Btn", "OK"},
        {vorla::win::cmd::Cancel, "Btn", screenCount_ > 0 ? "Cancel" : "Close"},
        {vorla::win::cmd::Help, "Btn", "Help"},
        {6007, "Static", "FormText"},
        {6118, "Static", "FirstTab"},
    };
    SetDialogTexts(*this, "FormProperties", items);
}

bool FormPropertiesDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    auto* list = dynamic_cast<vorla::win::ListBox*>(Item(kKeyList));
    if (list != nullptr && textKeys_ != nullptr) {
        for (const auto& key : *textKeys_) {
            list->AddString(key);
        }
    }
    Window* edit = Item(kFirstTabEdit);
    if (screenCount_ > 0) {
        for (int i = 0; i < screenCount_; ++i) {
            if (list != nullptr) {
                list->AddString(formName_ + ".Tab.Screen" + std::to_string(i));
            }
        }
        if (edit != nullptr) {
            edit->Enable(true);
        }
        std::string value;
        ReadSetting("FirstTab", formName_, "0", value, 3, 1, 0);
        firstTab_ = std::atoi(value.c_str());
        SetItemText(kFirstTabEdit, firstTab_ != 0 ? value : std::string());
    } else if (edit != nullptr) {
        edit->Enable(false);
    }
    if (Window* ok = Item(vorla::win::cmd::Ok)) {
        ok->Enable(false);
    }
    SetTexts();
    return true;
}

void FormPropertiesDlg::OnFirstTabChanged() {
    int value = std::atoi(ItemText(kFirstTabEdit).c_str());
    if (Window* ok = Item(vorla::win::cmd::Ok)) {
        ok->Enable(value > 0 && value != firstTab_);
    }
}

void FormPropertiesDlg::OnOK() {
    Window* ok = Item(vorla::win::cmd::Ok);
    if (ok != nullptr && !ok->IsEnabled()) {
        return;  // Enter with nothing new to store
    }
    std::string text = ItemText(kFirstTabEdit).substr(0, 3);
    int value = std::atoi(text.c_str());
    if (value > screenCount_) {
        vorla::ShowMessage(this, "FormPropsFirstTab", "d", {screenCount_});
        return;
    }
    WriteSettingWhereFound("FirstTab", formName_, text);
    EndDialog(vorla::win::cmd::Ok);
}
