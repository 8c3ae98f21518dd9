#pragma once
// The code combo box: entries that pair a shown text with a code and optional bytes, the
// edit part's text in the program's byte form, and one change notice (0x540) for a
// confirmed choice or an edited text. F4 opens and closes the list; the mouse wheel
// never changes the choice. User-interface thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Controls.h"

struct ComboEntry {
    std::string code;  // never absent: empty when none was given
    std::vector<unsigned char> data;
    bool hasData = false;
};

class VorlaComboBox : public vorla::win::ComboBox {
  public:
    VorlaComboBox() = default;
    explicit VorlaComboBox(int controlId) : controlId_(controlId) {}

    virtual void SetTextAnsi(std::string_view text);
    // At most size - 1 bytes of whole characters and a terminator; 1 when all fitted.
    virtual int GetTextAnsi(char* buffer, int size) const;
    virtual void GetText(std::string& out) const;
    // The list's index of the new item, or -1.
    virtual int AddEntry(std::string_view shown, const char* code, const void* data = nullptr,
                         int dataLength = 0);
    // The selected entry's code (empty when nothing is selected); a combo without entries
    // gives its typed text. The buffer holds `capacity` bytes; nothing is written past it.
    // An empty list leaves the buffer unchanged.
    virtual void GetSelectedCode(char* buffer, int capacity);

    // The entry's bytes (index -1: the selected one) into a buffer of `capacity` bytes:
    // 1 when copied, 0 when there is nothing to copy or it does not fit.
    int GetEntryData(void* buffer, int capacity, int index);
    void SelectCode(std::string_view code);
    int FindCode(std::u16string_view code) const;
    int FindText(int start, std::string_view text) const { return FindString(start, text); }
    int FindTextWide(int start, std::u16string_view text) const;
    void ResetContent();
    // Removes the last entry with its code and bytes.
    void RemoveLastEntry();
    void SetMaxLength(int limit);
    int MaxLength() const { return limit_; }
    int ControlId() const { return controlId_; }
    int EntryCount() const { return static_cast<int>(entries_.size()); }
    const ComboEntry& Entry(int i) const { return entries_[static_cast<size_t>(i)]; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool PreTranslateMessage(vorla::win::Message& message) override;

  private:
    void OnChanged();
    vorla::win::LResult OnWheel(vorla::win::WParam, vorla::win::LParam) { return 0; }
    std::vector<ComboEntry> entries_;
    int controlId_ = -1;
    int limit_ = -1;
};
