// The SBN locate dialog.
#include "sbn/AdvancedSearchLoc.h"

#include <array>

#include "core/TextTable.h"

using namespace vorla::sbn;
using vorla::win::LResult;
using vorla::win::WindowHandle;

namespace {

constexpr int kClear = 6507;
// Fields that repeat one element. OnOK takes the summary label from the first id of such a list,
// so a list must not be empty and its ids must share their label.
constexpr std::array<int, 5> kMaterial = {6548, 6549, 6550, 6551, 6552};
constexpr std::array<int, 4> kT105 = {6555, 6556, 6557, 6558};
constexpr std::array<int, 4> kNature = {6560, 6561, 6562, 6563};
// Paired with kLevel by position: 6465 and 6473 form the first guide row. The loop in OnOK counts
// by this array and indexes both, so the two must keep the same length.
constexpr std::array<int, 4> kRecordType = {6465, 6466, 6467, 6468};
constexpr std::array<int, 4> kLevel = {6473, 6474, 6475, 6476};
// The numbering skips 6502, which lies between these ids but is the a_102 field and is written on
// its own.
constexpr std::array<int, 3> kCountries = {6501, 6503, 6504};
constexpr int kLevelFrom = 6565, kLevelTo = 6567, kSubType = 6569;
constexpr int kDateFrom = 6480, kDateTo = 6481;
constexpr int kLanguage = 6502, kSort = 6506;

// A column of coded data: date, A1080 code, two years, A10020 code.
struct Column {
    // The position decides the element name through kColumnElements, so the order here must follow
    // that array.
    std::array<int, 5> ids;
    const char* element;
    const char* suffix;
};
constexpr Column kFromColumn{{6490, 6491, 6492, 6493, 6494}, "T100_Da", "_Da="};
// The date of this column is 6508, outside the run 6495 to 6498 of its other fields.
constexpr Column kToColumn{{6508, 6495, 6496, 6497, 6498}, "T100_A", "_A="};
// Shared by both columns; the enclosing T100_Da or T100_A element tells the two apart in the
// request.
constexpr const char* kColumnElements[5] = {"a_100_0", "a_100_8", "a_100_9", "a_100_13", "a_100_20"};

using K = FieldKind;
constexpr const char* kMat = "SBN-TIPO-MATERIALE";

// One row for each input field. The constructor creates the controls and assigns their screens
// from this table, and restoring and clearing walk it too, so a new field needs a row here as well
// as a step in OnOK that writes and saves it.
const SbnField kFields[] = {
    {6548, K::Code, kMat, 0, "TipoMateriale1", "tipoMateriale", "TPM"},
    {6549, K::Code, kMat, 0, "TipoMateriale2", "tipoMateriale", "TPM"},
    {6550, K::Code, kMat, 0, "TipoMateriale3", "tipoMateriale", "TPM"},
    {6551, K::Code, kMat, 0, "TipoMateriale4", "tipoMateriale", "TPM"},
    {6552, K::Code, kMat, 0, "TipoMateriale5", "tipoMateriale", "TPM"},
    {6555, K::Code, "SBN-T105", 0, "T105_1", "a_105_4", "t105"},
    {6556, K::Code, "SBN-T105", 0, "T105_2", "a_105_4", "t105"},
    {6557, K::Code, "SBN-T105", 0, "T105_3", "a_105_4", "t105"},
    {6558, K::Code, "SBN-T105", 0, "T105_4", "a_105_4", "t105"},
    {6560, K::Code, "SBN-NATURA-SBN", 0, "NaturaSbn1", "naturaSbn", "NAD"},
    {6561, K::Code, "SBN-NATURA-SBN", 0, "NaturaSbn2", "naturaSbn", "NAD"},
    {6562, K::Code, "SBN-NATURA-SBN", 0, "NaturaSbn3", "naturaSbn", "NAD"},
    {6563, K::Code, "SBN-NATURA-SBN", 0, "NaturaSbn4", "naturaSbn", "NAD"},
    {6565, K::Code, "SBN-LIV-AUT-DA", 0, "LivelloAut_Da", "livelloAut_Da", "livelloAut_Da"},
    {6567, K::Code, "SBN-LIV-AUT-A", 0, "LivelloAut_A", "livelloAut_A", "livelloAut_A"},
    {6569, K::Code, "SBN-SOTTO-TIPO-LEG", 0, "SottoTipoLegame", "sottoTipoLegame", "stp_leg"},
    {6465, K::Code, "SBN-TIPO-RECORD", 0, "TipoRecord1", "tipoRecord", "tp_rec"},
    {6466, K::Code, "SBN-TIPO-RECORD", 0, "TipoRecord2", "tipoRecord", "tp_rec"},
    {6467, K::Code, "SBN-TIPO-RECORD", 0, "TipoRecord3", "tipoRecord", "tp_rec"},
    {6468, K::Code, "SBN-TIPO-RECORD", 0, "TipoRecord4", "tipoRecord", "tp_rec"},
    {6473, K::Code, "SBN-LIVELLO-BIB", 0, "LivelloBib1", "livelloBibliografico", "lv_bib"},
    {6474, K::Code, "SBN-LIVELLO-BIB", 0, "LivelloBib2", "livelloBibliografico", "lv_bib"},
    {6475, K::Code, "SBN-LIVELLO-BIB", 0, "LivelloBib3", "livelloBibliografico", "lv_bib"},
    {6476, K::Code, "SBN-LIVELLO-BIB", 0, "LivelloBib4", "livelloBibliografico", "lv_bib"},
    {6480, K::Date, nullptr, 0, "T005DataDa", "dataDa", "t005_Da", false, 1},
    {6481, K::Date, nullptr, 0, "T005DataA", "dataA", "t005_A", false, 1},
    {6490, K::Date, nullptr, 0, "T100DA_A1000", "a_100_0", "a_100_0_Da", false, 1},
    {6491, K::Code, "SBN-T100-A1080", 0, "T100DA_A1008", "a_100_8", "a_100_8_Da", false, 1},
    {6492, K::Year, nullptr, 4, "T100DA_A1009", "a_100_9", "a_100_9_Da", false, 1, "0000"},
    {6493, K::Year, nullptr, 4, "T100DA_A10013", "a_100_13", "a_100_13_Da", false, 1, "0000"},
    {6494, K::Code, "SBN-T100-A10020", 0, "T100DA_A10020", "a_100_20", "a_100_20_Da", false, 1},
    {6508, K::Date, nullptr, 0, "T100A_A1000", "a_100_0", "a_100_0_A", false, 1},
    {6495, K::Code, "SBN-T100-A1080", 0, "T100A_A1008", "a_100_8", "a_100_8_A", false, 1},
    {6496, K::Year, nullptr, 4, "T100A_A1009", "a_100_9", "a_100_9_A", false, 1, "0000"},
    {6497, K::Year, nullptr, 4, "T100A_A10013", "a_100_13", "a_100_13_A", false, 1, "0000"},
    {6498, K::Code, "SBN-T100-A10020", 0, "T100A_A10020", "a_100_20", "a_100_20_A", false, 1},
    {6501, K::Code, "SBN-T101", 0, "T101_1", "a_101", "a_101", false, 1},
    {6503, K::Code, "SBN-T101", 0, "T101_2", "a_101", "a_101", false, 1},
    {6504, K::Code, "SBN-T101", 0, "T101_3", "a_101", "a_101", false, 1},
    {6502, K::Code, "SBN-T102", 0, "T102", "a_102", "a_102", false, 1},
    {6506, K::Code, "SBN-TIPO-ORD", 0, "TipoOrd", "tipoOrd", "tipoOrd", false, 2, "1"},
};

// The id must have a row in kFields, because the pointer found is dereferenced directly. The id
// constants above all have one.
const SbnField& Field(int id) { return *FindField(kFields, id); }

}  // namespace

std::span<const SbnField> AdvancedSearchLoc::Fields() { return kFields; }

// SbnTemplate registers the templates before it returns the id, so the base class can already find
// the template while it is being constructed.
AdvancedSearchLoc::AdvancedSearchLoc(vorla::win::Window* parent, const char* libraryCode)
    : AScreenDialog(parent, "AdvancedSearch", 3, SbnTemplate(kAdvancedSearchLocTemplate)), state_(*this, libraryCode) {
    for (int id : {6553, 6559, 6564, 6566, 6568, 6571, 6572, 6573, 6574, 6469, 6470, 6471, 6472}) AddStatic(id);
    for (int id : {6554, 6570}) AddGroupBox(id);
    for (int id : {6488, 6489, 6483, 6484, 6485, 6486, 6487, 6478, 6479, 6499, 6500, 6505}) AddStatic(id);
    for (int id : {6477, 6482}) AddGroupBox(id);
    state_.fields.Create(kFields, state_.libraryCode, state_.cache);
    for (int id : {kIdOk, kClear, kIdCancel, kIdHelp}) AddButton(id);
    SetControlsScreen(0, {6553, 6559, 6564, 6566, 6568, 6571, 6572, 6573, 6574, 6469, 6470, 6471, 6472, 6554, 6570});
    // Labels and group boxes get their screen by hand, while the input fields take theirs from
    // kFields. Moving a field to another screen therefore means moving its label here too.
    SetControlsScreen(1, {6488, 6489, 6483, 6484, 6485, 6486, 6487, 6478, 6479, 6499, 6500, 6477, 6482});
    SetControlsScreen(2, {6505});
    for (const auto& f : kFields) SetControlScreenRaw(f.id, f.screen);
}

AdvancedSearchLoc::~AdvancedSearchLoc() = default;

// The base class goes first, and if it fails nothing is loaded. The writer is emptied last, so the
// dialog opens with no request or summary.
bool AdvancedSearchLoc::OnInitDialog() {
    if (!AScreenDialog::OnInitDialog()) {
        return false;
    }
    RestoreValues();
    state_.out.Clear();
    return true;
}

// Handles just the click on the clear button; other commands, OK and Cancel among them, go on to
// the base class.
bool AdvancedSearchLoc::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kClear && code == vorla::win::notify::Clicked) {
        OnClear();
        return true;
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

void AdvancedSearchLoc::RestoreValues() {
    const std::string section = state_.Section(kSection);
    for (const auto& f : kFields) state_.fields.Load(section, f, true);
}

// Writes the filters in a fixed order and saves each field as it goes. A refused date range
// therefore leaves the fields before it saved and the later ones not, while a request that is too
// long is refused after all of them were saved.
void AdvancedSearchLoc::OnOK() {
    FieldAccess& a = state_.fields;
    SbnRequestWriter& w = state_.out;
    const std::string section = state_.Section(kSection);
    // A refused OK leaves the dialog open with a partly built request, and without this the next
    // OK would append to it.
    w.Clear();
    auto save = [&](int id) { a.Save(section, Field(id)); };
    // A list of codes: one element each, and one summary item "+label=" with the codes.
    auto writeCodes = [&](std::span<const int> ids, const char* wrapper) {
        // With A in 6548, nothing in 6549 and B in 6550, the request gets two tipoMateriale
        // elements and the summary gets +TPM=A,B. The blank in between leaves no gap.
        std::string inner, codes;
        for (int id : ids) {
            const std::string code = a.Code(id);
            if (code.empty()) continue;
            inner += "<" + std::string(Field(id).element) + ">" + EscapeValue(code) + "</" + Field(id).element + ">";
            codes += (codes.empty() ? "" : ",") + code;
        }
        // With no code filled neither the wrapper nor the summary item is written. A null wrapper
        // leaves the elements side by side without a parent.
        if (!inner.empty()) {
            w.Append(wrapper != nullptr ? "<" + std::string(wrapper) + ">" + inner + "</" + wrapper + ">" : inner);
            w.AppendSummary("+" + std::string(Field(ids[0]).label) + "=" + codes);
        }
        // Blank fields are saved as well, so that emptying a filter reaches the settings too.
        for (int id : ids) save(id);
    };
    auto writeCode = [&](int id) {
        const std::string code = a.Code(id);
        if (!code.empty()) {
            w.Append("<" + std::string(Field(id).element) + ">" + EscapeValue(code) + "</" + Field(id).element + ">");
            w.AppendSummary("+" + std::string(Field(id).label) + "=" + code);
        }
        save(id);
    };
    writeCodes(kMaterial, nullptr);
    writeCodes(kNature, nullptr);
    writeCode(kSubType);
    std::string types, levels;
    // Each row with a type or a level becomes one guida element holding just the attributes that
    // are filled. Types a and b with level m in the first row give two guida elements, but the
    // summary shows +tp_rec=a,b and +lv_bib=m, so it does not tell which level belongs to which
    // type.
    for (std::size_t n = 0; n < kRecordType.size(); ++n) {
        const std::string type = a.Code(kRecordType[n]);
        const std::string level = a.Code(kLevel[n]);
        if (!type.empty() || !level.empty()) {
            std::string guide = "<guida";
            if (!type.empty()) guide += " tipoRecord=\"" + EscapeValue(type) + "\"";
            if (!level.empty()) guide += " livelloBibliografico=\"" + EscapeValue(level) + "\"";
            w.Append(guide + "></guida>");
        }
        if (!type.empty()) types += (types.empty() ? "" : ",") + type;
        if (!level.empty()) levels += (levels.empty() ? "" : ",") + level;
        save(kRecordType[n]);
        save(kLevel[n]);
    }
    // Added after the loop so that each label appears once with all its codes.
    if (!types.empty()) w.AppendSummary("+tp_rec=" + types);
    if (!levels.empty()) w.AppendSummary("+lv_bib=" + levels);
    // Checked before the range is written. Returning without EndDialog keeps the dialog open for a
    // correction, and the unfinished request is not handed out because the runner copies results
    // on OK alone.
    if (!SbnRequestWriter::DateRangeValid(a.Date(kDateFrom), a.Date(kDateTo))) {
        vorla::ShowMessage(this, "SBNWrongDateRange", "");
        return;
    }
    w.WriteDateRange("T005_Range", a.Date(kDateFrom), a.Date(kDateTo), true);
    save(kDateFrom);
    save(kDateTo);
    writeCode(kLevelFrom);
    writeCode(kLevelTo);
    // Both columns go through the same steps, the from column first. Field 6496 stands at position
    // 2 of the second column, so its year becomes a_100_9 inside T100_A and +a_100_9_A= in the
    // summary.
    for (const Column& column : {kFromColumn, kToColumn}) {
        std::string inner;
        for (std::size_t i = 0; i < column.ids.size(); ++i) {
            const int id = column.ids[i];
            const SbnField& f = Field(id);
            std::string value;
            if (f.kind == FieldKind::Date) {
                value = a.Date(id);
                // An empty date is kept away from the conversion, so it stays empty and writes no
                // element.
                if (!value.empty()) value = SbnDate(value);
            } else if (f.kind == FieldKind::Year) {
                value = a.Trimmed(id);
                // The year rows of kFields carry 0000 as their last entry, and here it counts as
                // not filled, so an untouched year adds no filter.
                if (value == "0000") value.clear();
            } else {
                value = a.Code(id);
            }
            if (!value.empty()) {
                inner += "<" + std::string(kColumnElements[i]) + ">" + EscapeValue(value) + "</" + kColumnElements[i] + ">";
                // Unlike the code lists, each value is a summary item of its own, since the labels
                // differ from field to field.
                w.AppendSummary("+" + std::string(f.label) + "=" + value);
            }
            save(id);
        }
        if (!inner.empty()) {
            w.Append("<" + std::string(column.element) + ">" + inner + "</" + column.element + ">");
        }
    }
    writeCodes(kCountries, "T101");
    {
        // Written out here because writeCode adds no enclosing element, and a_102 has to sit
        // inside T102.
        const std::string code = a.Code(kLanguage);
        if (!code.empty()) {
            w.Append("<T102><a_102>" + EscapeValue(code) + "</a_102></T102>");
            w.AppendSummary("+a_102=" + code);
        }
        save(kLanguage);
    }
    writeCodes(kT105, "T105");
    {
        // The sort order goes into the request but not into the summary.
        const std::string code = a.Code(kSort);
        if (!code.empty()) w.Append("<tipoOrd>" + EscapeValue(code) + "</tipoOrd>");
        save(kSort);
    }
    // The fragment travels inside a request of at most 2,000 bytes: it is never cut.
    if (w.TooLong()) {
        // The dialog stays open so that the user can remove some filters; the next OK builds the
        // request again from the start.
        vorla::ShowMessage(this, "SBNTooLongRequest", "");
        return;
    }
    // The one way to an OK result: RunSbnDialog copies the request and summary once DoModal has
    // returned this value.
    EndDialog(kIdOk);
}

// Empties the controls and leaves the request alone, which OnOK rebuilds anyway.
void AdvancedSearchLoc::OnClear() {
    state_.EmptyAll(kFields);
}

void AdvancedSearchLoc::CopyResults(char* request, char* summary) const { state_.CopyResults(request, summary); }

int RunAdvancedSearchLocDlg(vorla::win::Window* parent, const char* libraryCode, char* request, char* summary) {
    return RunSbnDialog<AdvancedSearchLoc>(parent, libraryCode, request, summary);
}
