#pragma once
// Records, fields, subfields and text on the clipboard: each copy puts the
// client's private format and the same text as plain text for other programs;
// the field pastes read only the private format, the text paste falls back to
// plain text. The record editor's commands call these.
#include <optional>
#include <string>
#include <string_view>

#include "catalog/editor/CatalogDocument.h"

namespace vorla::catalog {

inline constexpr std::size_t kMaxClipboardRecord = 100000;     // bytes of a record copy
inline constexpr std::size_t kMaxClipboardFieldText = 100000;  // code points of a field or subfield copy
inline constexpr std::size_t kMaxClipboardSelection = 9999;    // code points of a text copy

// The texts of the copies; nothing (with a beep) when a copy would not fit.
std::optional<std::string> FieldsClipText(const CatalogDocument& document);
std::optional<std::string> SubfieldsClipText(const CatalogDocument& document);
std::u32string SelectionClipText(const CatalogDocument& document);

// COPY_DOC: saves the local file and copies it; false after a message or beep.
bool CopyDocument(CatalogDocument& document);
// COPY_TAG / CUT_TAG (the caller deletes), COPY_SUB / CUT_SUB, and the text copy.
bool CopyFields(const CatalogDocument& document);
bool CopySubfields(const CatalogDocument& document);
bool CopySelectedText(const CatalogDocument& document);

// PASTE_DOC: the record's fields appended; the number of fields added (the
// caller then runs the server's "MERGE" fix). -1 when there is nothing of ours.
int PasteDocument(CatalogDocument& document);
int PasteDocumentText(CatalogDocument& document, std::string_view text);
// PASTE_TAG: fields inserted after the cursor's field.
int PasteFields(CatalogDocument& document);
int PasteFieldsText(CatalogDocument& document, std::string_view text);
// PASTE_SUB: subfields inserted after the cursor entry; stops with a beep at the line limit.
int PasteSubfields(CatalogDocument& document);
int PasteSubfieldsText(CatalogDocument& document, std::string_view text);

// The text a text paste types: the private text, else plain text; nothing when neither.
std::optional<std::u32string> TextToPaste();
// A text paste is offered while no record, field or subfield is on the clipboard.
bool TextPasteOffered();

}  // namespace vorla::catalog
