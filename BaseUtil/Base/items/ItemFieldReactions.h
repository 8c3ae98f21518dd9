#pragma once
// What an item form does when its fields change and its pick buttons are pressed,
// one implementation for every form that edits an item (the item form of the items
// list and the items set's item form): the code-list filters that follow the
// sub-library and the links, the invoice fields that follow the order number, the
// mirrored enumeration and description fields, and the location, statistic, order
// and invoice pickers. The form names its controls by the item form's ids.
// User-interface thread only.
#include <string>

#include "core/Blanks.h"

class ABaseFormView;

namespace vorla::murek {

namespace item_fields {
// The number as 9 digits (negatives as 0).
std::string Digits9(long value);
// The leading decimal digits of a text, at most `width` of them; 0 without any.
long LeadingNumber(const std::string& text, int width);
}  // namespace item_fields

class ItemFieldReactions {
  public:
    // The three modes of [ExpandField] are read here, once.
    explicit ItemFieldReactions(ABaseFormView& form);

    // The record the form shows: its library and administrative record number.
    void SetRecord(const std::string& library, long documentNumber) {
        library_ = library;
        documentNumber_ = documentNumber;
    }
    // The controls a call number is edited in (1 or 2): by default the call number
    // edits themselves; a form with separate edits for modes 6 and 7 names them.
    void SetCallNumberControls(int first, int second) {
        callNumber1_ = first;
        callNumber2_ = second;
    }
    int CallNumberControl(int n) const { return n == 1 ? callNumber1_ : callNumber2_; }
    const std::string& LocationMode(int n) const { return n == 1 ? location1Mode_ : location2Mode_; }
    const std::string& StatisticMode() const { return statisticMode_; }

    // The text-change reactions: true when the control is one they follow.
    bool OnTextChanged(int id);
    void OnListKeyChange();
    void OnOrderNumberChange();
    void CopyToTwinFields();
    void CopyFromTwinFields();
    // While set, the mirrored fields do not copy into each other (the form fills both).
    void HoldTwins(bool hold) { toTwins_ = fromTwins_ = hold; }

    // The pick buttons (each only while enabled and visible): true when `id` is one.
    bool OnClicked(int id);
    void OnLocationButton(int n);
    void OnLocationListButton(int n);
    void OnStatisticButton();
    void OnOrderButton();
    void OnInvoiceButton();

    // A picked value into its control, announced as the control's own change.
    void Picked(int id, const std::string& text);

  private:
    std::string TextOf(int id) const;
    void SetTextOf(int id, const std::string& text);
    void SetReadOnly(int id, bool readOnly);

    ABaseFormView& form_;
    std::string library_;
    long documentNumber_ = 0;
    std::string location1Mode_ = "1", location2Mode_ = "1", statisticMode_ = "1";
    int callNumber1_, callNumber2_;
    bool toTwins_ = false, fromTwins_ = false;
};

}  // namespace vorla::murek
