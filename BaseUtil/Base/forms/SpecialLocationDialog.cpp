/*
 * Joins the contents of two edits into one string and hands it to the caller. The constructor adds
 * the controls; OnOK reads both edits, clips each to its length and writes the result through the
 * output reference before it ends the dialog. Only that reference is held, so the caller's string
 * must outlive the dialog, and this code changes it only in OnOK.
 */
#include "forms/SpecialLocationDialog.h"

#include "forms/WindowPlacement.h"

namespace {
constexpr int kGroupEdit = 6672;
constexpr int kLocationEdit = 6041;
constexpr int kGroupLength = 8;
constexpr int kLocationLength = 56;

// At most `limit` bytes, not cutting a UTF-8 sequence.
std::string Clip(std::string text, size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    // Steps back from a continuation byte to the start of its character. With limit 8 and seven
    // ASCII letters before a two-byte character, text[8] is a continuation byte, so n becomes 7
    // and the whole character goes. Reading text[n] is within bounds because the text is longer
    // than the limit.
    size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
        --n;
    }
    text.resize(n);
    return text;
}
}  // namespace

// The comma expression registers the templates before the base constructor receives the template
// number.
SpecialLocationDialog::SpecialLocationDialog(vorla::win::Window* parent, std::string_view libraryCode,
                                             std::string_view filter, std::string& output)
    : AScreenDialog(parent, "SpecialLocation", 0, (RegisterFrameworkTemplates(), kSpecialLocationTemplate)),
      libraryCode_(libraryCode),
      filter_(filter),
      output_(output) {
    // The two parts are edits over the code lists "LOCATION-GR" and "LOCATION-USIG".
    AddEdit(kGroupEdit, kGroupLength);
    AddEdit(kLocationEdit, kLocationLength);
    AddStatic(6003);
    AddStatic(6019);
    AddButton(vorla::win::cmd::Ok);
    AddButton(vorla::win::cmd::Cancel);
    AddButton(vorla::win::cmd::Help);
}

SpecialLocationDialog::~SpecialLocationDialog() = default;

void SpecialLocationDialog::OnOK() {
    // The limits count bytes, not characters, so the result has at most 1 + 8 + 1 + 56 = 66 bytes.
    output_ = "$" + Clip(ItemText(kGroupEdit), kGroupLength) + "/" + Clip(ItemText(kLocationEdit), kLocationLength);
    EndDialog(vorla::win::cmd::Ok);
}
