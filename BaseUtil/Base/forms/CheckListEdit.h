/*
 * Declares an edit for several codes together with the button and the pop-up list that fill it.
 * The edit owns the button, and the button owns the pop-up; each refers back to its owner, so the
 * owner has to live longer. All three work on one string of codes, which belongs to the edit: the
 * button fills it on opening, the pop-up overwrites it on OK, and the button then puts it into the
 * edit. A closing pop-up sends the button a message and is deleted later, when its own calls have
 * returned.
 */
#pragma once
// The edit for several codes out of a server code list: the edit holds the codes
// separated by blanks, and the button beside it (or F4) opens a pop-up check list of the
// list's rows (template 1020) in which the user ticks the codes. OK writes the ticked
// codes back; leaving the pop-up changes nothing.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/CheckLists.h"
#include "forms/ControlSeams.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"

// Declared ahead because the pop-up points to the button and the button refers to the edit.
class AExpandCheckListEdit;
class CheckListDropButton;

// The pop-up's list: a focus loss to a window outside the pop-up closes it.
class CheckListPopupList : public AExp_ListCtrl {
  public:
    using AExp_ListCtrl::AExp_ListCtrl;

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    vorla::win::LResult OnListKillFocus(vorla::win::WParam newFocus, vorla::win::LParam);
};

// A modeless dialog, so it has to notice by itself that the user has gone elsewhere. Every way out
// ends in Report, which tells the button once.
class CheckListPopup : public vorla::win::Dialog {
  public:
    static constexpr int kListId = 6044;
    CheckListPopup(vorla::win::Window* parentEdit, int templateId, const std::string& library,
                   const std::string& listName, const std::string& filter, int cacheFlag, std::string& codes,
                   int maxLength, const vorla::win::Rect& workArea, const vorla::win::Rect& buttonScreenRect,
                   CheckListDropButton* button);
    ~CheckListPopup() override;
    CheckListPopupList& List() { return list_; }
    // The list lost the focus to this window (null: none).
    void ListLostFocus(vorla::win::Window* to);

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

  private:
    vorla::win::LResult OnLostFocus(vorla::win::WParam newFocus, vorla::win::LParam);
    void Report(int how);

    // The edit's string, reached through the button; it is changed only by OK.
    std::string& codes_;
    int maxLength_;
    vorla::win::Rect workArea_;
    // The button's screen rectangle, beside which the pop-up is placed.
    vorla::win::Rect button_;
    CheckListDropButton* owner_;
    CheckListPopupList list_;
    vorla::win::Button ok_;
    vorla::win::Button cancel_;
    // Set by the first report, after which further focus losses are ignored.
    bool reported_ = false;
};

// Opens and closes the pop-up and carries its result to the edit and the edit's parent.
class CheckListDropButton : public vorla::win::Button {
  public:
    CheckListDropButton(AExpandCheckListEdit& edit, std::string& codes, int maxLength);
    ~CheckListDropButton() override;
    bool OpenPopup();
    // Null while no pop-up is open; the pointer is good only until the pop-up closes.
    CheckListPopup* Popup() const { return popup_.get(); }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    void OnClicked() { OpenPopup(); }
    vorla::win::LResult OnClosed(vorla::win::WParam how, vorla::win::LParam);
    vorla::win::LResult OnFreeRetired(vorla::win::WParam, vorla::win::LParam);
    void Retire();

    AExpandCheckListEdit& edit_;
    std::string& codes_;
    int maxLength_;
    std::unique_ptr<CheckListPopup> popup_;
    // Closed pop-ups whose objects must last until the posted message frees them.
    std::vector<std::unique_ptr<CheckListPopup>> retired_;
};

// Its window shares the original width with the button, which is created in SetupControl and is
// null before that.
class AExpandCheckListEdit : public VorlaEdit, public DirectionBitmapControl {
  public:
    AExpandCheckListEdit(vorla::win::Window* owner, int controlId, int length, int popupTemplate,
                         const char* libraryCode, const char* listName, const char* filter, int cacheFlag);
    ~AExpandCheckListEdit() override;

    void SetupControl(vorla::win::Window& owner) override;
    bool SetReadOnly(bool flag) override;
    void SetListSource(const char* filter, const char* libraryCode);
    void SetConfirmOnEnter(bool on) { confirmOnEnter_ = on; }
    void ReloadButtonBitmaps(bool rightToLeft) override;
    CheckListDropButton* DropButton() const { return button_.get(); }

    const std::string& Library() const { return library_; }
    const std::string& ListName() const { return listName_; }
    const std::string& Filter() const { return filter_; }
    int PopupTemplate() const { return popupTemplate_; }
    int CacheFlag() const { return cacheFlag_; }
    // The absolute value of the length given to the constructor; the codes are cut to it in both
    // directions.
    int MaxLength() const { return maxLength_; }

  protected:
    bool PreTranslateMessage(vorla::win::Message& message) override;
    void PlaceCompanions() override;
    vorla::win::Window* CompanionButton() const override { return button_.get(); }

  private:
    std::string library_;
    std::string listName_;
    std::string filter_;
    // Working copy for the pop-up, not the current text of the edit.
    std::string codes_;
    int maxLength_ = 0;
    int popupTemplate_ = 1020;
    int cacheFlag_ = 0;
    bool confirmOnEnter_ = false;
    // Declared after codes_, so it is destroyed before the string it refers to.
    std::unique_ptr<CheckListDropButton> button_;
};
