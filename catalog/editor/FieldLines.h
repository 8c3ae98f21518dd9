#pragma once
// The text of a field line cut into its subfields, shared by the record
// model, its file and block forms and the clipboard.
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/editor/CatalogDocument.h"

namespace vorla::catalog {

// (code, text) pieces of a field text: a text that does not begin with "$$"
// starts with a piece without code (blank); a "$$" with nothing after it ends the text.
std::vector<std::pair<char32_t, std::string_view>> SplitSubfields(std::string_view text);

// The entries of one field line (tag and indicators, script, the text after
// them); trailing blanks of the text are cut, an empty text gives one entry of
// one blank. `cut` is set when a subfield was longer than an entry holds.
std::vector<DocumentEntry> FieldEntries(std::string_view tag, char32_t script, std::string_view text,
                                        bool& cut);

}  // namespace vorla::catalog
