#pragma once
// Edits for a code out of a server code table, with the code-list button beside them
// (ExpandList.h): the button or F4 opens the table in a drop-down and the chosen code
// goes into the edit. AExpandEdit can also take a table entry's code without opening
// the list (FetchEntry). AExpandUEdit is the same edit for the dialogs that may take the
// choice themselves (notify mode: 0x54D, the edit's text stays).
// User-interface thread only.
#include <memory>
#include <string>
#include <string_view>

#include "forms/ControlSeams.h"
#include "forms/ExpandList.h"
#include "forms/VorlaEdit.h"

class AExpandEdit : public VorlaEdit, public DirectionBitmapControl {
  public:
    AExpandEdit(vorla::win::Window* owner, int controlId, int length, int templateId, const char* libraryCode,
                const char* listKey, const char* filter, int cacheFlag, int fullTextButtonId = -1);
    ~AExpandEdit() override;

    void SetupControl(vorla::win::Window& owner) override;
    bool SetReadOnly(bool flag) override;
    // A null argument leaves that value.
    void SetExpandParams(const char* filter, const char* libraryCode);
    // Takes the code of data entry `index` (0: the first after the heading) without
    // opening the list; with `notify` the parent hears 1135. Always 0.
    int FetchEntry(int index, bool notify);
    void RefreshButtonBitmaps();
    void ReloadButtonBitmaps(bool rightToLeft) override;
    // Enter posts 1135 to the parent instead of pressing the default button.
    void SetEnterNotifies(bool on) { enterNotifies_ = on; }

    ExpandListButton* ListButton() const { return button_.get(); }
    const std::string& Value() const { return value_; }
    const std::string& ListKey() const { return listKey_; }
    const std::string& Filter() const { return filter_; }
    const std::string& Library() const { return library_; }
    int ValueLength() const { return length_; }

  protected:
    bool PreTranslateMessage(vorla::win::Message& message) override;
    void PlaceCompanions() override;
    vorla::win::Window* CompanionButton() const override { return button_.get(); }
    // The first of the four bitmaps for the current direction.
    virtual int BitmapBase() const;
    virtual void ConfigureButton(ExpandListButton&) {}
    std::string library_;
    std::string listKey_;
    std::string filter_;
    std::string value_;
    int length_ = 0;
    int templateId_ = 1010;
    int cacheFlag_ = 0;

  private:
    void CreateListButton();

    std::unique_ptr<ExpandListButton> button_;
    bool enterNotifies_ = false;
};

class AExpandUEdit : public AExpandEdit {
  public:
    // `bitmapBase` -1, 512 or 516: chosen by the reading direction. A negative length
    // stands for its absolute value; notify mode holds up to 100 bytes.
    AExpandUEdit(vorla::win::Window* owner, int controlId, int length, int editFlags, int bitmapBase,
                 bool notifyMode, const char* libraryCode, const char* listKey, const char* filter,
                 int listOptions);

    bool IsNotifyMode() const { return notifyMode_; }

  protected:
    int BitmapBase() const override;
    void ConfigureButton(ExpandListButton& button) override { button.SetNotifyMode(notifyMode_); }

  private:
    int bitmapBase_;
    bool notifyMode_;
};
