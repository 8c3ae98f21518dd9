#pragma once
// The dialog a form opens on F1 when help by F1 is off: it lists the window.dat keys of
// the form's texts (and of its screen titles) and lets the user choose the screen the
// form opens on, stored as [FirstTab] <form name>. User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Dialog.h"

inline constexpr int kFormPropertiesTemplate = 1029;

class FormPropertiesDlg : public vorla::win::Dialog {
public:
    FormPropertiesDlg(vorla::win::Window* parentForm, std::string_view formName,
                      const std::vector<std::string>* textKeys, int screenCount);
    ~FormPropertiesDlg() override;

    int StoredFirstTab() const { return firstTab_; }

protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnHelp();
    void OnFirstTabChanged();
    void SetTexts();

    std::string formName_;
    const std::vector<std::string>* textKeys_;
    int screenCount_;
    int firstTab_ = 0;
};
