// The authorities search dialog and its request.
#include "sbn/AdvSearchSbnAut.h"

#include <array>

#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"

using namespace vorla::sbn;
using vorla::win::LResult;
using vorla::win::WindowHandle;
namespace notify = vorla::win::notify;

namespace {

// Names are given only to controls that the logic singles out; the writers further down use the
// other ids as plain numbers. Apart from kClear, a button, each id here repeats one from kFields,
// so a renumbered control has to change in all these places.
constexpr int kAuthorityType = 6575, kT001 = 6578, kT015 = 6581, kString = 6532;
constexpr int kDateFrom = 7173, kDateTo = 7174, kLevelFrom = 7177, kLevelTo = 7178, kNameForm = 7179;
constexpr int kRelator = 6585, kSort = 6587, kSearchKind = 6588, kClear = 7169;
constexpr int kDocId = 6456, kDocType = 6458;
constexpr int kTitId = 6431, kTitType = 6434, kTitSub = 6435;
constexpr int kAutId = 6438, kAutLinkType = 6441, kAutType = 6447, kAutResp = 6442, kAutRelator = 6444;
// Filled by position, so the order must follow the members of ArrivalLinkIds: the document pair,
// the three title fields, then the five authority fields.
constexpr ArrivalLinkIds kLinkIds = {kDocId,  kDocType,     kTitId,  kTitType, kTitSub,
                                     kAutId,  kAutLinkType, kAutType, kAutResp, kAutRelator};

using K = FieldKind;

// One row per input field, and the single source for creating, placing, saving, clearing and
// writing it. The last number is the screen: 0 for the general fields, 1 for the arrival links,
// and search kind plus one for the keys, so kind 5 has screen 6. The first name differs in each
// row, while the later ones may repeat, as paroleAut does for four fields.
const SbnField kFields[] = {
    {6575, K::Code, "SBN-TIPO-AUT", 0, "tipoAuthority", "tipoAuthority", "tipoAuthority"},
    {6578, K::Text, nullptr, 33, "T001", "T001", "T001", true},
    {6581, K::Text, nullptr, 80, "T015", "T015", "T015", true},
    {6532, K::Text, nullptr, 80, "stringa", "stringa", "stringa"},
    {7173, K::Date, nullptr, 0, "T005DataDa", "dataDa", "t005_Da"},
    {7174, K::Date, nullptr, 0, "T005DataA", "dataA", "t005_A"},
    {7177, K::Code, "SBN-LIV-AUT-DA", 0, "LivelloAut_Da", "livelloAut_Da", "livelloAut_Da"},
    {7178, K::Code, "SBN-LIV-AUT-A", 0, "LivelloAut_A", "livelloAut_A", "livelloAut_A"},
    {7179, K::Code, "SBN-FORMA-NOME", 0, "FormaNome", "formaNome", "formaNome"},
    {6585, K::Text, nullptr, 3, "RelatorCode", "relatorCode", "relatorCode"},
    {6587, K::Code, nullptr, 0, "TipoOrd", nullptr, nullptr},
    {6588, K::Code, "SBN-TIPO-CERCA", 0, "tipoCerca", nullptr, nullptr},
    // Arrival links.
    {6456, K::Text, nullptr, 33, "idArrivoDoc", "idArrivo", "idArrivo", true, 1},
    {6458, K::Code, "SBN-TIPO-LEGAME-DOC", 0, "tipoLegDoc", "tipoLegame", "tipoLegame", false, 1},
    {6431, K::Text, nullptr, 33, "idArrivoTit", "idArrivo", "idArrivo", true, 1},
    {6434, K::Code, "SBN-TIPO-LEGAME-TIT", 0, "tipoLegTit", "tipoLegame", "tipoLegame", false, 1},
    {6435, K::Code, "SBN-SOTTO-TIPO-LEG", 0, "sottoTit", "sottoTipoLegame", "sotto", false, 1},
    {6438, K::Text, nullptr, 33, "idArrivoAut", "idArrivo", "idArrivo", true, 1},
    {6441, K::Code, "SBN-TIPO-LEGAME-AUT", 0, "tipoLegAut", "tipoLegame", "tipoLegame", false, 1},
    {6447, K::Code, "SBN-TIPO-AUT", 0, "tipoAutAut", "tipoAuthority", "tipoAut", false, 1},
    {6442, K::Code, "SBN-RESPONS", 0, "tipoRespAut", "tipoRespons", "tipoRespons", false, 1},
    {6444, K::Text, nullptr, 3, "relatorAut", "relatorCode", "relatorCode", false, 1},
    // Names (kind 1).
    {6195, K::Text, nullptr, 80, "paroleAut1", "paroleAut", "paroleAut", false, 2},
    {6196, K::Text, nullptr, 80, "paroleAut2", "paroleAut", "paroleAut", false, 2},
    {6197, K::Text, nullptr, 80, "paroleAut3", "paroleAut", "paroleAut", false, 2},
    {6198, K::Text, nullptr, 80, "paroleAut4", "paroleAut", "paroleAut", false, 2},
    {6201, K::Text, nullptr, 12, "autoreCAUT", "autoreCAUT", "CAUT", false, 2},
    {6203, K::Text, nullptr, 12, "autoreAUTEUR", "autoreAUTEUR", "AUTEUR", false, 2},
    {6205, K::Text, nullptr, 12, "autoreEL1", "autoreEL1", "EL1", false, 2},
    {6207, K::Text, nullptr, 12, "autoreEL2", "autoreEL2", "EL2", false, 2},
    {6209, K::Code, "SBN-T102", 0, "T102", "a_102", "a_102", false, 2},
    {6222, K::Code, "SBN-TIPO-NOME", 0, "tipoNome1", "tipoNome", "tipoNome", false, 2},
    {6219, K::Code, "SBN-TIPO-NOME", 0, "tipoNome2", "tipoNome", "tipoNome", false, 2},
    {6220, K::Code, "SBN-TIPO-NOME", 0, "tipoNome3", "tipoNome", "tipoNome", false, 2},
    {6221, K::Code, "SBN-TIPO-NOME", 0, "tipoNome4", "tipoNome", "tipoNome", false, 2},
    {6212, K::Text, nullptr, 4, "inizioDa", "dataInizio_Da", "dataInizio_Da", false, 2},
    {6214, K::Text, nullptr, 4, "inizioA", "dataInizio_A", "dataInizio_A", false, 2},
    {6216, K::Text, nullptr, 4, "fineDa", "dataFine_Da", "dataFine_Da", false, 2},
    {6218, K::Text, nullptr, 4, "fineA", "dataFine_A", "dataFine_A", false, 2},
    // Printers' marks (kind 2).
    {6133, K::Text, nullptr, 80, "marcaParoleAut1", "paroleAut", "paroleAut", false, 3},
    {6134, K::Text, nullptr, 80, "marcaParoleAut2", "paroleAut", "paroleAut", false, 3},
    {6135, K::Text, nullptr, 80, "marcaParoleAut3", "paroleAut", "paroleAut", false, 3},
    {6136, K::Text, nullptr, 80, "marcaParoleAut4", "paroleAut", "paroleAut", false, 3},
    {6138, K::Text, nullptr, 15, "repertorio", "repertorio", "repertorio", true, 3},
    {6141, K::Text, nullptr, 5, "citazione", "citazione", "citazione", false, 3},
    {6143, K::Text, nullptr, 80, "b921_1", "b_921", "b_921", false, 3},
    {6144, K::Text, nullptr, 80, "b921_2", "b_921", "b_921", false, 3},
    {6145, K::Text, nullptr, 80, "b921_3", "b_921", "b_921", false, 3},
    {6147, K::Text, nullptr, 80, "e921", "e_921", "e_921", false, 3},
    // Places (kind 3).
    {6122, K::Code, "SBN-A260", 0, "a260", "a_260", "a_260", false, 4},
    // Music (kind 4).
    {6150, K::Text, nullptr, 4, "a928_1", "a_928", "a_928", false, 5},
    {6151, K::Text, nullptr, 4, "a928_2", "a_928", "a_928", false, 5},
    {6152, K::Text, nullptr, 4, "a928_3", "a_928", "a_928", false, 5},
    {6154, K::Text, nullptr, 80, "b928", "b_928", "b_928", false, 5},
    {6156, K::Text, nullptr, 80, "c928", "c_928", "c_928", false, 5},
    {6178, K::Text, nullptr, 4, "musInizioDa", "dataInizio_Da", "dataInizio_Da", false, 5},
    {6182, K::Text, nullptr, 4, "musInizioA", "dataInizio_A", "dataInizio_A", false, 5},
    {6179, K::Text, nullptr, 4, "musFineDa", "dataFine_Da", "dataFine_Da", false, 5},
    {6183, K::Text, nullptr, 4, "musFineA", "dataFine_A", "dataFine_A", false, 5},
    {6163, K::Text, nullptr, 80, "a929", "a_929", "a_929", false, 5},
    {6172, K::Text, nullptr, 80, "b929", "b_929", "b_929", false, 5},
    {6164, K::Text, nullptr, 80, "c929", "c_929", "c_929", false, 5},
    {6173, K::Text, nullptr, 10, "d929", "d_929", "d_929", false, 5},
    {6165, K::Text, nullptr, 2, "e929", "e_929", "e_929", false, 5},
    {6174, K::Text, nullptr, 80, "f929", "f_929", "f_929", false, 5},
    {6166, K::Text, nullptr, 80, "g929", "g_929", "g_929", false, 5},
    {6175, K::Text, nullptr, 80, "h929", "h_929", "h_929", false, 5},
    {6167, K::Text, nullptr, 80, "i929", "i_929", "i_929", false, 5},
    // Subjects and classes (kind 5).
    {6107, K::Text, nullptr, 80, "soParoleAut1", "paroleAut", "paroleAut", false, 6},
    {6108, K::Text, nullptr, 80, "soParoleAut2", "paroleAut", "paroleAut", false, 6},
    {6109, K::Text, nullptr, 80, "soParoleAut3", "paroleAut", "paroleAut", false, 6},
    {6110, K::Text, nullptr, 80, "soParoleAut4", "paroleAut", "paroleAut", false, 6},
    {6112, K::Text, nullptr, 4, "c2_250", "c2_250", "c2_250", false, 6},
    {6119, K::Code, "SBN-SISTEMA-CLASS", 0, "sistema", "sistemaClassificazione", "sistema", false, 6},
    {6115, K::Code, "SBN-EDIZIONE-DEWEY", 0, "v676", "v_676", "v_676", false, 6},
    {6117, K::Code, "SBN-TIPO-REPERTORIO", 0, "b930", "b_930", "b_930", false, 6},
};

// The id must have a row in kFields, because the pointer is dereferenced without a test.
// OnCommand, which sees ids of other controls too, calls FindField itself and checks for null.
const SbnField& Field(int id) { return *FindField(kFields, id); }

// Indexed by searchKind_, as is kKindWords below: entry 0 serves a search without a kind, entries
// 1 to 5 the kinds in screen order. Both arrays must keep the same order.
constexpr const char* kDataElements[6] = {"CercaDatiAut", "CercaAutoreType", "CercaMarcaType", "CercaLuogoType",
                                          "CercaTitoloUniformeMusicaType",
                                          "CercaSoggettoDescrittoreClassiReperType"};
constexpr const char* kKindWords[6] = {"", "Autore", "Marca", "Luogo", "Musica", "Soggetto"};

struct SortTable {
    const char* type;
    const char* table;
};
// Links an authority type to the code table of its sort combo. A type without a row here gets an
// empty table name in SetSortTable.
constexpr SortTable kSortTables[] = {{"AU", "SBN-TIPO-ORD-AU"}, {"TU", "SBN-TIPO-ORD-TU"}, {"UM", "SBN-TIPO-ORD-UM"},
                                     {"SO", "SBN-TIPO-ORD-SO"}, {"DE", "SBN-TIPO-ORD-DE"}, {"LU", "SBN-TIPO-ORD-LU"},
                                     {"CL", "SBN-TIPO-ORD-CL"}, {"MA", "SBN-TIPO-ORD-MA"}, {"RE", "SBN-TIPO-ORD-RE"}};

// Covers the three channels and the ten link fields, that is, the fields which shut one another
// out. The dates, levels, name form, relator and sort are left out because they don't affect the
// OK button.
bool IsChannelOrLink(int id) {
    switch (id) {
        case kT001: case kT015: case kString: case kDocId: case kTitId: case kAutId: case kAutRelator:
        case kDocType: case kTitType: case kTitSub: case kAutLinkType: case kAutType: case kAutResp:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The table has static storage, so the span stays valid after any dialog object is gone.
std::span<const SbnField> AdvSearchSbnAut::Fields() { return kFields; }

// Controls are created first and assigned to screens afterwards. The group boxes need explicit
// lists, while each field takes its screen from its kFields row, so moving a field to another
// screen means changing its row only.
AdvSearchSbnAut::AdvSearchSbnAut(vorla::win::Window* parent, const char* libraryCode)
    : AScreenDialog(parent, "AdvSearchSbnAut", 7, SbnTemplate(kAdvSearchSbnAutTemplate)), state_(*this, libraryCode) {
    for (int id : {6193, 7170}) AddGroupBox(id);
    for (int id : {6454, 6459, 6436}) AddGroupBox(id);
    for (int id : {6199, 6148, 6157}) AddGroupBox(id);
    state_.fields.Create(kFields, state_.libraryCode, state_.cache);
    RegisterRowLabels(*this, kAdvSearchSbnAutTemplate, kFields);
    for (int id : {kIdOk, kClear, kIdCancel, kIdHelp}) AddButton(id);
    SetControlsScreen(0, {6193, 7170});
    SetControlsScreen(1, {6454, 6459, 6436});
    SetControlsScreen(2, {6199});
    SetControlsScreen(5, {6148, 6157});
    for (const auto& f : kFields) SetControlScreenRaw(f.id, f.screen);
}

AdvSearchSbnAut::~AdvSearchSbnAut() = default;

bool AdvSearchSbnAut::OnInitDialog() {
    if (!AScreenDialog::OnInitDialog()) {
        return false;
    }
    // Runs after the base class has set up the dialog, since it loads values into the controls.
    // The request writer is emptied afterwards and is filled only by OnOK.
    RestoreValues();
    state_.out.Clear();
    return true;
}

// Clear is handled here completely. A field change first updates the dialog's state and then still
// goes on to the base class, which also receives every other command.
bool AdvSearchSbnAut::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kClear && code == notify::Clicked) {
        OnClear();
        return true;
    }
    if (const SbnField* f = FindField(kFields, id)) {
        if (IsFieldChange(*f, code)) {
            // The order of the tests matters: the authority type, the search kind and the three
            // channels are on screen 0, which the switch on screens ignores, so they must be
            // caught by id first.
            if (id == kAuthorityType) {
                OnAuthorityTypeChanged();
            } else if (id == kSearchKind) {
                OnSearchKindChanged();
            } else if (IsChannelOrLink(id)) {
                OnChannelOrLinkChanged();
            } else {
                switch (f->screen) {
                    case 2: OnNameFieldChanged(); break;
                    case 3: OnMarkFieldChanged(); break;
                    case 4: OnPlaceChanged(); break;
                    case 5: OnMusicFieldChanged(); break;
                    case 6: OnSubjectFieldChanged(); break;
                    default: break;
                }
            }
        }
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// Acts on the fields of one search kind, which lie on screen kind + 1. Disabling also empties,
// even when `empty` is false, so a locked screen can't keep a hidden value that DetectKeyGroup
// would count.
void AdvSearchSbnAut::EnableKeyScreen(int kind, bool enable, bool empty) {
    for (const auto& f : kFields) {
        if (f.screen != kind + 1) continue;
        if (!enable || empty) state_.fields.Empty(f);
        state_.fields.Enable(f.id, enable);
    }
}

// Finds the lowest kind with at least one filled key field, or 0. A filled field on screen 4 gives
// 3. The inner break leaves only the field loop; the outer loop then stops because keyGroup_ is no
// longer 0.
void AdvSearchSbnAut::DetectKeyGroup() {
    keyGroup_ = 0;
    for (int kind = 1; kind <= 5 && keyGroup_ == 0; ++kind) {
        for (const auto& f : kFields) {
            if (f.screen == kind + 1 && state_.fields.IsFilled(f)) {
                keyGroup_ = kind;
                break;
            }
        }
    }
}

// Keeps the search kind in step with the keys. The first key typed on a screen selects that kind
// and empties and locks the other four; removing the last key clears the kind and unlocks all
// five. If the detected group is another kind than the one that changed, only the OK button is
// refreshed.
void AdvSearchSbnAut::OnKeyFieldChanged(int kind) {
    if (restoring_) return;
    DetectKeyGroup();
    // While OnSearchKindChanged empties screens, a change notification from one of them finds no
    // keys left. Without the second condition it would reset the kind the user has just chosen.
    if (keyGroup_ == 0 && !kindChangeInProgress_) {
        searchKind_ = 0;
        state_.fields.SelectCode(kSearchKind, "");
        for (int k = 1; k <= 5; ++k) EnableKeyScreen(k, true, false);
    } else if (keyGroup_ == kind) {
        searchKind_ = kind;
        state_.fields.SelectCode(kSearchKind, std::to_string(kind));
        for (int k = 1; k <= 5; ++k)
            if (k != kind) EnableKeyScreen(k, false, true);
    }
    UpdateOkButton();
}

// The reverse direction: the kind decides the screens. Code "3" keeps the place key and empties
// and locks the other screens; a blank or unknown code empties and unlocks all five. Choosing a
// kind doesn't fill a key, so searchKind_ can be 3 while keyGroup_ is 0.
void AdvSearchSbnAut::OnSearchKindChanged() {
    if (restoring_) return;
    kindChangeInProgress_ = true;
    const std::string code = state_.fields.Code(kSearchKind);
    if (code.size() == 1 && code[0] >= '1' && code[0] <= '5') {
        searchKind_ = code[0] - '0';
        for (int k = 1; k <= 5; ++k) EnableKeyScreen(k, k == searchKind_, false);
    } else {
        searchKind_ = 0;
        for (int k = 1; k <= 5; ++k) EnableKeyScreen(k, true, true);
    }
    kindChangeInProgress_ = false;
    // Detection waits until all screens have settled, so that the OK button is judged by the keys
    // that survived the change.
    DetectKeyGroup();
    UpdateOkButton();
}

// The type is part of the channel condition and decides the sort table, so both are refreshed
// here. linkKind_ is left alone because it doesn't depend on the type.
void AdvSearchSbnAut::OnAuthorityTypeChanged() {
    FieldAccess& a = state_.fields;
    channelComplete_ = a.IsCodeFilled(kAuthorityType) &&
                       (!a.Text(kT001, 100).empty() || !a.Text(kT015, 100).empty() || !a.Text(kString, 80).empty());
    SetSortTable();
    UpdateOkButton();
}

void AdvSearchSbnAut::SetSortTable() {
    const std::string type = state_.fields.Code(kAuthorityType);
    const char* table = "";
    // An unlisted or blank type leaves the name empty, which also removes the table of the type
    // chosen before.
    for (const auto& s : kSortTables)
        if (type == s.type) table = s.table;
    if (auto* c = dynamic_cast<AExpand_Combo*>(GetControl(kSort, BDLG_EXPAND_COMBO))) c->SetTitle(table);
}

// Enforces one channel out of three and one link group out of three. A field is disabled only by
// its rivals, never by its own value, so the user can always empty it again and thereby free the
// others.
void AdvSearchSbnAut::OnChannelOrLinkChanged() {
    FieldAccess& a = state_.fields;
    auto has = [&](int id) { return Field(id).kind == FieldKind::Code ? a.IsCodeFilled(id) : !a.Text(id, 100).empty(); };
    const bool t001 = has(kT001), t015 = has(kT015), str = has(kString);
    a.Enable(kT001, !t015 && !str);
    a.Enable(kT015, !t001 && !str);
    a.Enable(kString, !t001 && !t015);
    // One filled field claims its group: a link type alone already locks the title and authority
    // groups, although the link isn't complete yet.
    const bool doc = has(kDocId) || has(kDocType);
    const bool tit = has(kTitId) || has(kTitType) || has(kTitSub);
    const bool aut = has(kAutId) || has(kAutLinkType) || has(kAutType) || has(kAutResp) || has(kAutRelator);
    for (int id : {kDocId, kDocType}) a.Enable(id, !tit && !aut);
    for (int id : {kTitId, kTitType, kTitSub}) a.Enable(id, !doc && !aut);
    for (int id : {kAutId, kAutLinkType, kAutType, kAutResp, kAutRelator}) a.Enable(id, !doc && !tit);
    channelComplete_ = a.IsCodeFilled(kAuthorityType) && (t001 || t015 || !a.Text(kString, 80).empty());
    // The kind of link whose required fields are present: 1 needs the document id and type, 2 the
    // title id and type, 3 the authority id, link type and authority type. The title subtype, the
    // responsibility and the relator are optional, so they lock rival groups without completing a
    // link.
    linkKind_ = has(kDocId) && has(kDocType)                         ? 1
                : has(kTitId) && has(kTitType)                       ? 2
                : has(kAutId) && has(kAutLinkType) && has(kAutType) ? 3
                                                                      : 0;
    UpdateOkButton();
}

// An authority type is required in each case, as channelComplete_ already includes it. With the
// type set, one channel, one complete link or one filled key is enough. This reads stored state,
// so callers must update the three members first.
void AdvSearchSbnAut::UpdateOkButton() {
    const bool ok = channelComplete_ || (state_.fields.IsCodeFilled(kAuthorityType) && (linkKind_ != 0 || keyGroup_ != 0));
    state_.fields.Enable(kIdOk, ok);
}

// Loads the saved values in dependency order. The restoring_ flag silences the handlers for keys
// and search kind, which would otherwise empty or lock screens while they are only half loaded.
void AdvSearchSbnAut::RestoreValues() {
    restoring_ = true;
    FieldAccess& a = state_.fields;
    const std::string section = state_.Section(kSection);
    // The sort code is held back: its combo needs the table that SetSortTable picks from the
    // authority type loaded in this pass.
    for (const auto& f : kFields)
        if (f.screen == 0 && f.id != kSort) a.Load(section, f, false);
    const std::string kind = a.Code(kSearchKind);
    searchKind_ = !kind.empty() && kind[0] >= '1' && kind[0] <= '5' ? kind[0] - '0' : 0;
    SetSortTable();
    a.Load(section, Field(kSort), false);
    for (const auto& f : kFields)
        if (f.screen == 1) a.Load(section, f, false);
    // Saved keys are loaded only for the saved kind. The other screens are emptied, and they stay
    // open only if no kind was saved.
    for (int k = 1; k <= 5; ++k) {
        if (searchKind_ == k) {
            for (const auto& f : kFields)
                if (f.screen == k + 1) a.Load(section, f, false);
        } else {
            EnableKeyScreen(k, searchKind_ == 0, true);
        }
    }
    // The handlers were silent during loading, so the key group is worked out here. The call after
    // it sets the channel and link state and the locks, and ends by updating the OK button.
    DetectKeyGroup();
    OnChannelOrLinkChanged();
    restoring_ = false;
}

void AdvSearchSbnAut::SaveValues() { state_.SaveAll(kSection, kFields); }

void AdvSearchSbnAut::OnClear() {
    state_.EmptyAll(kFields);
    // The combos raise no notification: the handlers run once more over the empty fields.
    searchKind_ = 0;
    // The fields are already empty at this point, so this only unlocks the screens that an earlier
    // kind had disabled.
    for (int k = 1; k <= 5; ++k) EnableKeyScreen(k, true, false);
    DetectKeyGroup();
    OnAuthorityTypeChanged();
    OnChannelOrLinkChanged();
}

bool AdvSearchSbnAut::IsLinkComplete() const { return IsArrivalLinkComplete(state_.fields, kFields, kLinkIds); }

// True means that OnOK may go on, either because the link is complete or because the user accepted
// its loss. Answer 2 gives false, and the dialog stays open with its values.
bool AdvSearchSbnAut::CheckCompleteness() {
    if (IsLinkComplete()) return true;
    // An incomplete link is left out of the request when the user goes on.
    return vorla::ShowMessage(this, "SBNIncompleteInfo", "s", {std::string("ArrivoLegame")}) != 2;
}

// Builds the request in document order and closes the dialog only at the very end. Each early
// return leaves it open for correction.
void AdvSearchSbnAut::OnOK() {
    if (!CheckCompleteness()) return;
    if (!IsLinkComplete()) linkKind_ = 0;
    SbnRequestWriter& w = state_.out;
    // An earlier attempt may have left partial text in the writer, for instance after a wrong date
    // range, so each attempt starts from empty.
    w.Clear();
    w.Append(EnvelopeOpen('1', "001"));
    w.Append("<CercaElementoAut>");
    if (WriteAuthorityData() == 0) return;
    if (linkKind_ != 0) WriteArrivalLink();
    // Values are saved once the date range has passed, before the length test, so a request that
    // proves too long still leaves them stored.
    SaveValues();
    w.Append("</CercaElementoAut>");
    w.Append(kEnvelopeClose);
    if (w.TooLong()) {
        vorla::ShowMessage(this, "SBNTooLongRequest", "");
        return;
    }
    EndDialog(kIdOk);
}

// Writes one text field under its table names. Uppercasing depends on the row's flag and happens
// here, so code that bypasses this method must do it itself.
void AdvSearchSbnAut::WriteText(SbnRequestWriter& w, int id) {
    const SbnField& f = Field(id);
    std::string value = state_.fields.Trimmed(id);
    if (f.upper) UppercaseInPlace(value);
    w.WriteTextElement(f.element, f.label, value);
}

// Writes fields that may share one element name, such as the four paroleAut boxes. `wrote` tells
// the writer whether an earlier field of the group has already produced output.
void AdvSearchSbnAut::WriteTextGroup(SbnRequestWriter& w, std::initializer_list<int> ids) {
    bool wrote = false;
    for (int id : ids) {
        const SbnField& f = Field(id);
        // The write call stands left of || on purpose: with `wrote` first, short-circuiting would
        // skip every field after the first one written. The `|| wrote` keeps the flag set when a
        // later box is empty.
        if (f.kind == FieldKind::Code)
            wrote = w.WriteCodeElement(f.element, f.label, state_.fields.Code(id), wrote) || wrote;
        else
            wrote = w.WriteTextElement(f.element, f.label, state_.fields.Trimmed(id), wrote) || wrote;
    }
}

// Writes the data element chosen by searchKind_, with the channel, the common filters and then the
// keys of that kind. Returns 0 only for a wrong date range, after telling the user; the text is
// then incomplete and OnOK gives up.
int AdvSearchSbnAut::WriteAuthorityData() {
    FieldAccess& a = state_.fields;
    SbnRequestWriter& w = state_.out;
    const char* data = kDataElements[searchKind_];
    w.Append(std::string("<") + data + ">");
    if (searchKind_ != 0) w.AppendSummary(kKindWords[searchKind_]);
    const std::string type = a.Code(kAuthorityType);
    if (!type.empty()) w.Append("<tipoAuthority>" + EscapeValue(type) + "</tipoAuthority>");
    w.AddSummaryItem("tipoAuthority=" + type);
    std::string t001 = a.Trimmed(kT001), t015 = a.Trimmed(kT015);
    const std::string str = a.Trimmed(kString);
    // At most one channel is written, with T001 before T015 before the string. The wrapper is
    // opened only if one of them has text, which also guarantees that `str` isn't empty where its
    // last character is read.
    if (!t001.empty() || !t015.empty() || !str.empty()) {
        w.Append("<canaliCercaDatiAut>");
        if (!t001.empty()) {
            UppercaseInPlace(t001);
            w.Append("<T001>" + EscapeValue(t001) + "</T001>");
            w.AddSummaryItem("T001=" + t001);
        } else if (!t015.empty()) {
            UppercaseInPlace(t015);
            w.Append("<T015><a_015>" + EscapeValue(t015) + "</a_015></T015>");
            w.AddSummaryItem("T015=" + t015);
        } else {
            // A final "?" asks for a match on the beginning: "ab?" is sent as stringaLike with
            // "ab", while "ab" goes out as stringaEsatta. Type "CL" uses stringaLike even without
            // the mark. The summary keeps the string as typed.
            const bool like = str.back() == '?';
            std::string value = EscapeValue(like ? std::string_view(str).substr(0, str.size() - 1) : std::string_view(str));
            if (like || type == "CL")
                w.Append("<stringaCerca><stringaLike>" + value + "</stringaLike></stringaCerca>");
            else
                w.Append("<stringaCerca><stringaEsatta>" + value + "</stringaEsatta></stringaCerca>");
            w.AddSummaryItem("stringa=" + str);
        }
        w.Append("</canaliCercaDatiAut>");
    }
    if (!SbnRequestWriter::DateRangeValid(a.Date(kDateFrom), a.Date(kDateTo))) {
        vorla::ShowMessage(this, "SBNWrongDateRange", "");
        return 0;
    }
    w.WriteDateRange("T005_Range", a.Date(kDateFrom), a.Date(kDateTo));
    for (int id : {kLevelFrom, kLevelTo, kNameForm}) w.WriteCodeElement(Field(id).element, Field(id).label, a.Code(id));
    WriteText(w, kRelator);
    // Works on the request text itself, so the envelope opening that OnOK appends must already be
    // there.
    SetEnvelopeSort(w.request, a.Code(kSort));
    switch (searchKind_) {
        case 1: WriteNameKeys(); break;
        case 2: WriteMarkKeys(); break;
        case 3: WritePlaceKeys(); break;
        case 4: WriteMusicKeys(); break;
        case 5: WriteSubjectKeys(); break;
        default: break;
    }
    w.Append(std::string("</") + data + ">");
    return 1;
}

// Keys that belong inside a wrapper element are gathered in a writer of their own and then
// appended as a group; the others go straight to the main writer.
void AdvSearchSbnAut::WriteNameKeys() {
    SbnRequestWriter& w = state_.out;
    WriteTextGroup(w, {6195, 6196, 6197, 6198});
    SbnRequestWriter keys;
    for (int id : {6201, 6203, 6205, 6207}) WriteText(keys, id);
    w.AppendGroup(keys, "chiaviAutoreCerca", "chiaviAutoreCerca");
    SbnRequestWriter language;
    language.WriteCodeElement("a_102", "a_102", state_.fields.Code(6209));
    w.AppendGroup(language, "T102");
    // Listed by box number, tipoNome1 to tipoNome4, which isn't the order of the ids. Sorting the
    // ids would move the last-numbered control's neighbours ahead of the first box.
    WriteTextGroup(w, {6222, 6219, 6220, 6221});
    for (int id : {6212, 6214, 6216, 6218}) WriteText(w, id);
}

void AdvSearchSbnAut::WriteMarkKeys() {
    SbnRequestWriter& w = state_.out;
    WriteTextGroup(w, {6133, 6134, 6135, 6136});
    // The repertory doesn't go through WriteText because it passes its own limit, kRepertoryBytes.
    // It is therefore uppercased by hand.
    std::string repertory = state_.fields.Text(6138, 1000);
    UppercaseInPlace(repertory);
    w.WriteTextElement("repertorio", "repertorio", repertory, false, kRepertoryBytes);
    WriteText(w, 6141);
    WriteTextGroup(w, {6143, 6144, 6145});
    WriteText(w, 6147);
}

void AdvSearchSbnAut::WritePlaceKeys() {
    state_.out.WriteCodeElement("a_260", "a_260", state_.fields.Code(6122));
}

void AdvSearchSbnAut::WriteMusicKeys() {
    SbnRequestWriter& w = state_.out;
    SbnRequestWriter t928;
    WriteTextGroup(t928, {6150, 6151, 6152});
    for (int id : {6154, 6156}) WriteText(t928, id);
    w.AppendGroup(t928, "T928");
    // Start from, start to, end from, end to. The ids are interleaved, so the list follows the
    // element names and not the numbers.
    for (int id : {6178, 6182, 6179, 6183}) WriteText(w, id);
    SbnRequestWriter t929;
    // The ids run in two alternating series, but their elements come out from a_929 to i_929 in
    // letter order; keep that order when adding a field.
    for (int id : {6163, 6172, 6164, 6173, 6165, 6174, 6166, 6175, 6167}) WriteText(t929, id);
    w.AppendGroup(t929, "T929");
}

void AdvSearchSbnAut::WriteSubjectKeys() {
    SbnRequestWriter& w = state_.out;
    WriteTextGroup(w, {6107, 6108, 6109, 6110});
    WriteText(w, 6112);
    // Classification system first, then edition and repertory; here too the sequence isn't that of
    // the ids.
    for (int id : {6119, 6115, 6117}) w.WriteCodeElement(Field(id).element, Field(id).label, state_.fields.Code(id));
}

void AdvSearchSbnAut::WriteArrivalLink() {
    // The full qualification is needed: inside this member the plain name finds the member itself,
    // which hides the namespace function. OnOK calls it only when linkKind_ isn't 0.
    vorla::sbn::WriteArrivalLink(state_.out, state_.fields, kLinkIds, linkKind_);
}

// The caller owns both arrays and has to size them, as no length is passed along.
void AdvSearchSbnAut::CopyResults(char* request, char* summary) const { state_.CopyResults(request, summary); }

int RunAdvSearchSbnAutDlg(vorla::win::Window* parent, const char* libraryCode, char* request, char* summary) {
    return RunSbnDialog<AdvSearchSbnAut>(parent, libraryCode, request, summary);
}

void ClearAdvSearchSbnAutValues(const char* libraryCode) {
    ClearSbnDialogValues<AdvSearchSbnAut>(libraryCode);
}
