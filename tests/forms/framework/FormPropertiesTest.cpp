// The form properties dialog: the key list, the first screen and its checks.
#include <filesystem>
#include <fstream>

#include "FormsFixture.h"
#include "forms/FormPropertiesDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/TestInput.h"

using vorla::win::Dialog;

namespace {

class FormPropertiesTest : public FormsFixture {
protected:
    std::vector<std::string> keys_{"PatronForm.Static.Name", "PatronForm.Btn.Save"};
    std::string Stored() {
        std::string value;
        ReadSetting("FirstTab", "PatronForm", "", value, 3, 1, 0);
        return value;
    }
    static void Type(Dialog& dlg, const std::string& text) {
        dlg.SetItemText(6013, "");
        dlg.Item(6013)->SetFocus();
        vorla::win::testing::TypeText(text);
    }
};

TEST_F(FormPropertiesTest, ChoosingTheFirstScreen) {
    FormPropertiesDlg d(nullptr, "PatronForm", &keys_, 3);
    script_->OnDialog([](Dialog& dlg) {
        auto* list = dynamic_cast<vorla::win::ListBox*>(dlg.Item(6010));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 5);
        EXPECT_EQ(list->GetText(0), "PatronForm.Static.Name");
        EXPECT_EQ(list->GetText(2), "PatronForm.Tab.Screen0");
        EXPECT_EQ(list->GetText(4), "PatronForm.Tab.Screen2");
        EXPECT_EQ(dlg.ItemText(6013), "");
        EXPECT_FALSE(dlg.Item(1)->IsEnabled());
        EXPECT_EQ(dlg.ItemText(2), "Cancel");
        EXPECT_EQ(dlg.Text(), "Form Properties");
        Type(dlg, "4");
        EXPECT_TRUE(dlg.Item(1)->IsEnabled());
        dlg.SendCommand(1, 0, dlg.Item(1));  // refused: three screens only
        EXPECT_FALSE(dlg.IsEnded());
        Type(dlg, "2");
        dlg.SendCommand(1, 0, dlg.Item(1));
    });
    EXPECT_EQ(d.DoModal(), 1);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(script_->MessageBoxes()[0].text, "The form has 3 screens only");
    EXPECT_EQ(Stored(), "2");

    // Reopened: the stored value shows, and typing it again gives nothing to confirm.
    vorla::win::ScopedModalScript script;
    FormPropertiesDlg again(nullptr, "PatronForm", &keys_, 3);
    EXPECT_EQ(again.StoredFirstTab(), 0);
    script->OnDialog([](Dialog& dlg) {
        EXPECT_EQ(dlg.ItemText(6013), "2");
        Type(dlg, "2");
        EXPECT_FALSE(dlg.Item(1)->IsEnabled());
        Type(dlg, "0");
        EXPECT_FALSE(dlg.Item(1)->IsEnabled());
        Type(dlg, "x");
        EXPECT_FALSE(dlg.Item(1)->IsEnabled());
        dlg.EndDialog(2);
    });
    EXPECT_EQ(again.DoModal(), 2);
    EXPECT_EQ(again.StoredFirstTab(), 2);
}

TEST_F(FormPropertiesTest, FormWithoutScreens) {
    FormPropertiesDlg d(nullptr, "PatronForm", &keys_, 0);
    script_->OnDialog([](Dialog& dlg) {
        EXPECT_EQ(dlg.ItemText(2), "Close");
        EXPECT_FALSE(dlg.Item(6013)->IsEnabled());
        EXPECT_EQ(dynamic_cast<vorla::win::ListBox*>(dlg.Item(6010))->GetCount(), 2);
        dlg.EndDialog(2);
    });
    EXPECT_EQ(d.DoModal(), 2);
    FormPropertiesDlg noKeys(nullptr, "Other", nullptr, 0);
    vorla::win::ScopedModalScript script;
    script->OnDialog([](Dialog& dlg) {
        EXPECT_EQ(dynamic_cast<vorla::win::ListBox*>(dlg.Item(6010))->GetCount(), 0);
        dlg.EndDialog(2);
    });
    noKeys.DoModal();
}

}  // namespace
