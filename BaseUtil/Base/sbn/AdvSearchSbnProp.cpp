// The correction-proposals search dialog.
#include "sbn/AdvSearchSbnProp.h"

#include <array>
#include <tuple>

#include "core/TextTable.h"

using namespace vorla::sbn;
using vorla::win::LResult;
using vorla::win::WindowHandle;
namespace notify = vorla::win::notify;

namespace {

constexpr int kIdProposta = 6128;
constexpr std::array<int, 5> kMaterial = {6084, 6086, 6088, 6090, 6091};
constexpr std::array<int, 9> kAuthority = {6097, 6100, 6103, 6106, 6062, 6064, 6066, 6068, 6070};
constexpr int kIdOggetto = 6034;
constexpr int kStato = 6038;
constexpr int kDateFrom = 6043;
constexpr int kDateTo = 6042;
constexpr int kSenderLibrary = 6130;
constexpr int kSenderUser = 6077;
constexpr int kAddresseeLibrary = 6080;
constexpr int kAddresseeUser = 6082;
constexpr int kClear = 6124;

constexpr const char* kMat = "SBN-TIPO-MATERIALE";
constexpr const char* kAut = "SBN-TIPO-AUT";
using K = FieldKind;

const SbnField kFields[] = {
    {6128, K::Text, nullptr, 33, "idProposta", "idProposta", "idProposta"},
    {6084, K::Code, kMat, 0, "tipoMateriale1", "tipoMateriale", "TPM"},
    {6086, K::Code, kMat, 0, "tipoMateriale2", "tipoMateriale", "TPM"},
    {6088, K::Code, kMat, 0, "tipoMateriale3", "tipoMateriale", "TPM"},
    {6090, K::Code, kMat, 0, "tipoMateriale4", "tipoMateriale", "TPM"},
    {6091, K::Code, kMat, 0, "tipoMateriale5", "tipoMateriale", "TPM"},
    {6097, K::Code, kAut, 0, "tipoAuthority1", "tipoAuthority", "tipoAuthority"},
    {6100, K::Code, kAut, 0, "tipoAuthority2", "tipoAuthority", "tipoAuthority"},
    {6103, K::Code, kAut, 0, "tipoAuthority3", "tipoAuthority", "tipoAuthority"},
    {6106, K::Code, kAut, 0, "tipoAuthority4", "tipoAuthority", "tipoAuthority"},
    {6062, K::Code, kAut, 0, "tipoAuthority5", "tipoAuthority", "tipoAuthority"},
    {6064, K::Code, kAut, 0, "tipoAuthority6", "tipoAuthority", "tipoAuthority"},
    {6066, K::Code, kAut, 0, "tipoAuthority7", "tipoAuthority", "tipoAuthority"},
    {6068, K::Code, kAut, 0, "tipoAuthority8", "tipoAuthority", "tipoAuthority"},
    {6070, K::Code, kAut, 0, "tipoAuthority9", "tipoAuthority", "tipoAuthority"},
    {6034, K::Text, nullptr, 33, "idOggetto", "idOggetto", "idOggetto"},
    {6038, K::Code, "SBN-STATO-PROPOSTA", 0, "statoProposta", "statoProposta", "statoProposta"},
    {6043, K::Date, nullptr, 0, "dataDa", "dataDa", "t005_Da"},
    {6042, K::Date, nullptr, 0, "dataA", "dataA", "t005_A"},
    {6130, K::QuotedText, nullptr, 6, "mitBiblioteca", "Biblioteca", "Biblioteca", true},
    {6077, K::Text, nullptr, 6, "mitUser", "UserId", "UserId"},
    {6080, K::QuotedText, nullptr, 6, "destBiblioteca", "Biblioteca", "Biblioteca", true},
    {6082, K::Text, nullptr, 6, "destUser", "UserId", "UserId"},
};

const SbnField& Field(int id) { return *FindField(kFields, id); }

}  // namespace

std::span<const SbnField> AdvSearchSbnProp::Fields() { return kFields; }

AdvSearchSbnProp::AdvSearchSbnProp(vorla::win::Window* parent, const char* libraryCode)
    : ABaseDialog(parent, "AdvSearchSbnProp", SbnTemplate(kAdvSearchSbnPropTemplate)), state_(*this, libraryCode) {
    for (int id : {6126, 6072, 6036, 6040, 6041, 6075, 6081, 6078, 6045}) AddStatic(id);
    for (int id : {6083, 6094, 6039, 6044, 6046}) AddGroupBox(id);
    state_.fields.Create(kFields, state_.libraryCode, state_.cache);
    for (int id : {kIdOk, kClear, kIdCancel, kIdHelp}) AddButton(id);
}

AdvSearchSbnProp::~AdvSearchSbnProp() = default;

bool AdvSearchSbnProp::OnInitDialog() {
    if (!ABaseDialog::OnInitDialog()) {
        return false;
    }
    groupState_ = 0;
    state_.out.Clear();
    RestoreValues();
    return true;
}

bool AdvSearchSbnProp::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    const SbnField* f = FindField(kFields, id);
    if (f != nullptr && !clearing_) {
        // Of the edits only those that decide the OK button and the users count.
        const bool counts = f->kind == FieldKind::Code || id == kIdProposta || id == kIdOggetto || id == kDateFrom ||
                            id == kDateTo || id == kSenderLibrary || id == kAddresseeLibrary;
        if (counts && IsFieldChange(*f, code)) {
            UpdateControls();
        }
    }
    if (id == kClear && code == notify::Clicked) {
        OnClear();
        return true;
    }
    return ABaseDialog::OnCommand(id, code, control, result);
}

void AdvSearchSbnProp::RestoreValues() {
    const std::string section = state_.Section(kSection);
    for (const auto& f : kFields) state_.fields.Load(section, f, false);
    UpdateControls();
}

void AdvSearchSbnProp::SaveValues() { state_.SaveAll(kSection, kFields); }

void AdvSearchSbnProp::UpdateControls() {
    FieldAccess& a = state_.fields;
    bool material = false;
    bool authority = false;
    for (int id : kMaterial) material = material || a.IsCodeFilled(id);
    for (int id : kAuthority) authority = authority || a.IsCodeFilled(id);
    groupState_ = material ? 1 : authority ? 2 : 0;
    for (int id : kMaterial) a.Enable(id, groupState_ != 2);
    for (int id : kAuthority) a.Enable(id, groupState_ != 1);
    // A user belongs to a library: without the library the user is emptied and locked.
    for (auto [library, user] : {std::pair{kSenderLibrary, kSenderUser}, std::pair{kAddresseeLibrary, kAddresseeUser}}) {
        const bool has = a.IsTextFilled(library);
        if (!has && !a.Text(user).empty()) {
            a.SetText(user, "");
        }
        a.Enable(user, has);
    }
    const bool ok = a.IsTextFilled(kIdProposta) || groupState_ != 0 || a.IsTextFilled(kIdOggetto) ||
                    a.IsCodeFilled(kStato) || a.IsDateFilled(kDateFrom) || a.IsDateFilled(kDateTo) ||
                    a.IsTextFilled(kSenderLibrary) || a.IsTextFilled(kAddresseeLibrary);
    a.Enable(kIdOk, ok);
}

void AdvSearchSbnProp::OnOK() {
    FieldAccess& a = state_.fields;
    SbnRequestWriter& w = state_.out;
    const std::string section = state_.Section(kSection);
    w.Clear();
    w.Append(EnvelopeOpen('1', "000"));
    w.Append("<CercaPropostaCorrezione>");
    w.WriteTextElement("idProposta", "idProposta", a.Trimmed(kIdProposta));
    auto writeTypes = [&](std::span<const int> ids) {
        SbnRequestWriter scratch;
        bool wrote = false;
        for (int id : ids) {
            const SbnField& f = Field(id);
            wrote = scratch.WriteCodeElement(f.element, f.label, a.Code(id), wrote, "tipoOggetto") || wrote;
        }
        w.AppendGroup(scratch, {});
    };
    writeTypes(kMaterial);
    writeTypes(kAuthority);
    w.WriteTextElement("idOggetto", "idOggetto", a.Trimmed(kIdOggetto));
    w.WriteCodeElement("statoProposta", "statoProposta", a.Code(kStato));
    if (!SbnRequestWriter::DateRangeValid(a.Date(kDateFrom), a.Date(kDateTo))) {
        vorla::ShowMessage(this, "SBNWrongDateRange", "");
        return;
    }
    w.WriteDateRange("rangeDate", a.Date(kDateFrom), a.Date(kDateTo));
    for (auto [library, user, element] : {std::tuple{kSenderLibrary, kSenderUser, "mittenteProposta"},
                                          std::tuple{kAddresseeLibrary, kAddresseeUser, "destinatarioProposta"}}) {
        std::string value = a.Text(library);
        if (value.empty()) {
            continue;
        }
        w.Append(std::string("<") + element + ">");
        w.AddSummaryItem(element);
        UppercaseInPlace(value);
        w.WriteQuotedTextElement("Biblioteca", "Biblioteca", value);
        w.WriteTextElement("UserId", "UserId", a.Trimmed(user));
        w.Append(std::string("</") + element + ">");
    }
    SaveValues();
    w.Append("</CercaPropostaCorrezione>");
    w.Append(kEnvelopeClose);
    if (w.TooLong()) {
        vorla::ShowMessage(this, "SBNTooLongRequest", "");
        return;
    }
    EndDialog(kIdOk);
}

void AdvSearchSbnProp::OnClear() {
    clearing_ = true;
    state_.EmptyAll(kFields);
    clearing_ = false;
    UpdateControls();
}

void AdvSearchSbnProp::CopyResults(char* request, char* summary) const { state_.CopyResults(request, summary); }

int RunAdvSearchSbnPropDlg(vorla::win::Window* parent, const char* libraryCode, char* request, char* summary) {
    return RunSbnDialog<AdvSearchSbnProp>(parent, libraryCode, request, summary);
}

void ClearAdvSearchSbnPropValues(const char* libraryCode) {
    ClearSbnDialogValues<AdvSearchSbnProp>(libraryCode);
}
