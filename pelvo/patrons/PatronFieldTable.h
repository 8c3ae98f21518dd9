#pragma once
// The record fields of the patron forms as tables of rows: one row names the control,
// its label, its kind, the record field behind it, the field's wire width, the code
// list of an expand edit, the server's position id and the screen. Registering,
// showing and reading walk the table; what is not a plain text, number or date
// (names, verifications, check boxes, radio pairs) stays with each form.
// User-interface thread only.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "forms/ADateEdit.h"
#include "forms/ValueDisplays.h"
#include "forms/fields/TextConversions.h"
#include "platform/win/Window.h"

namespace vorla::pelvo {

enum class FieldKind {
    kEdit,         // plain edit
    kExpand,       // expand edit with a code list
    kDateEdit,     // date edit, yyyymmdd number
    kDateDisplay,  // date shown only
};

template <class R>
struct FieldRow {
    int control = 0;
    int label = 0;  // 0: none
    FieldKind kind = FieldKind::kEdit;
    std::string& (*text)(R&) = nullptr;  // the text field, or
    long& (*number)(R&) = nullptr;       // the number field (zero-padded to `width`)
    int width = 0;                       // wire width: bytes of a text, digits of a number
    const char* list = nullptr;          // the expand edit's code list
    int position = 0;                    // the server's position id; 0 none
    int screen = 0;
    const char* filter = "";             // the code list's filter
    int listKind = 0;                    // the expand edit's list kind; 0: the form's
    int option = -1;                     // the code list's request option; -1: the form's
};

// Field accessors for the tables.
template <class R, auto Member>
std::string& TextField(R& r) {
    return r.*Member;
}
template <class R, auto Member>
long& NumberField(R& r) {
    return r.*Member;
}
template <class R, auto Member, std::size_t Index>
std::string& TextItem(R& r) {
    return (r.*Member)[Index];
}

// The profile list of a table: each form chooses "PROFILES" or "ADM-PROFILES" by
// [Patron] FilterProfileByLibrary.
inline constexpr const char* kProfilesList = "PROFILES";

// Expand edits use the edit template of the code edits.
inline constexpr int kCodeEditTemplate = 1011;

inline std::string ZeroPadded(long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*ld", width, value < 0 ? 0 : value);
    return text;
}
// At most `width` characters read as a decimal number; 0 when they are not one.
inline long LeadingNumber(const std::string& text, int width) {
    const std::string head = text.substr(0, static_cast<std::size_t>(width));
    return std::strtol(head.c_str(), nullptr, 10);
}

// Registers the controls and labels of the rows with `form`'s factories.
template <class R, class Form>
void RegisterFieldRows(Form& form, std::span<const FieldRow<R>> rows, const char* library,
                       const char* profileList = kProfilesList, int listKind = kCodeEditTemplate,
                       int option = 0) {
    for (const FieldRow<R>& row : rows) {
        const int length = row.width;
        switch (row.kind) {
        case FieldKind::kEdit: form.AddEdit(row.control, length); break;
        case FieldKind::kExpand:
            form.AddExpandEdit(row.control, length, row.listKind != 0 ? row.listKind : listKind, library,
                               row.list == kProfilesList ? profileList : row.list, row.filter,
                               row.option >= 0 ? row.option : option);
            break;
        case FieldKind::kDateEdit: form.AddDateEdit(row.control); break;
        case FieldKind::kDateDisplay: form.AddDateDisplay(row.control); break;
        }
        if (row.label != 0)
            form.AddStatic(row.label);
        if (row.position != 0)
            form.SetControlPosition(row.control, row.position);
    }
}

// Record to controls.
template <class R>
void ShowFieldRows(vorla::win::Window& form, std::span<const FieldRow<R>> rows, R& record) {
    for (const FieldRow<R>& row : rows) {
        vorla::win::Window* w = form.Child(row.control);
        if (w == nullptr)
            continue;
        if (row.kind == FieldKind::kDateEdit) {
            if (auto* date = dynamic_cast<ADateEdit*>(w))
                date->SetDateField(row.number != nullptr ? row.number(record) : 0);
        } else if (row.kind == FieldKind::kDateDisplay) {
            if (auto* date = dynamic_cast<ADateDisplay*>(w))
                date->SetDateNumber(row.number != nullptr ? row.number(record) : 0);
        } else if (row.text != nullptr) {
            w->SetText(row.text(record));
        } else if (row.number != nullptr) {
            w->SetText(ZeroPadded(row.number(record), row.width));
        }
    }
}

// Controls to record; texts are cut to their field at whole characters. Date displays
// are not read.
template <class R>
void ReadFieldRows(const vorla::win::Window& form, std::span<const FieldRow<R>> rows, R& record) {
    for (const FieldRow<R>& row : rows) {
        const vorla::win::Window* w = form.Child(row.control);
        if (w == nullptr || row.kind == FieldKind::kDateDisplay)
            continue;
        if (row.kind == FieldKind::kDateEdit) {
            if (auto* date = dynamic_cast<const ADateEdit*>(w); date != nullptr && row.number != nullptr)
                row.number(record) = date->GetDateNumber();
        } else if (row.text != nullptr) {
            row.text(record) = CutUtf8(w->Text(), static_cast<std::size_t>(row.width));
        } else if (row.number != nullptr) {
            row.number(record) = LeadingNumber(w->Text(), row.width);
        }
    }
}

}  // namespace vorla::pelvo
