// The SBN document search dialog, its request and the material blocks.
#include "sbn/AdvancedSearch.h"

#include <array>

#include "core/ClientSettings.h"
#include "core/TextTable.h"
#include "forms/AExpand_Combo.h"
#include "forms/AUnicodeEdit.h"

using namespace vorla::sbn;
using vorla::win::LResult;
using vorla::win::WindowHandle;
namespace notify = vorla::win::notify;

namespace {

// The ids below that are looked up through Field() need a row in kFields, where the same numbers
// stand as literals. A changed id therefore has to change in both places. The clear button and the
// two font edits have no row there.
constexpr int kClear = 7154;
constexpr int kT001 = 6582, kTipoStd = 6531, kPaeseStd = 6537, kNumeroStd = 6535, kNotaStd = 6539;
// kString and kStringFont are two controls for one value. The table and the rest of the code know
// the value as kString, and OnCommand turns the font id back into it.
constexpr int kString = 6542, kStringFont = 7219, kClet = 6544, kEditore = 6547, kSort = 7148, kSearchKind = 7149;
constexpr std::array<int, 5> kMaterial = {7078, 7212, 7080, 7081, 7213};
// The order of the ids in these arrays is the order in which their codes go into the request and
// its summary.
constexpr std::array<int, 4> kT105 = {7137, 7139, 7140, 7141};
constexpr std::array<int, 4> kNature = {7143, 7144, 7145, 7146};
constexpr int kLevelFrom = 7147, kLevelTo = 7151, kSubType = 7155;
constexpr std::array<int, 4> kRecordType = {7214, 7096, 7101, 7106};
// Runs parallel to kRecordType: the entries at the same index form one guida element, so both
// arrays need the same length and row order.
constexpr std::array<int, 4> kLevel = {7135, 7136, 7138, 7142};
constexpr int kDateFrom = 7156, kDateTo = 7157;
// The From and To columns of the coded data of T100. The columns mix dates, codes and years, so
// WriteTitleData picks the way to read a value from the field's kind and not from its position.
constexpr std::array<int, 5> kFromColumn = {7125, 7159, 7117, 7120, 7132};
constexpr std::array<int, 5> kToColumn = {7158, 7130, 7118, 7121, 7133};
constexpr std::array<int, 3> kT101 = {7134, 7160, 7161};
constexpr int kT102 = 7162;
constexpr int kDocId = 6509, kDocType = 6512, kTitId = 6514, kTitType = 6516, kTitSub = 6518;
constexpr int kAutId = 6520, kAutLinkType = 6522, kAutType = 6525, kAutResp = 6527, kAutRelator = 6529;
// Ties the ids of this dialog to the shared arrival link functions, which check and write the link
// for IsLinkComplete and WriteArrivalLink.
constexpr ArrivalLinkIds kLinkIds = {kDocId,  kDocType,     kTitId,  kTitType, kTitSub,
                                     kAutId,  kAutLinkType, kAutType, kAutResp, kAutRelator};
constexpr int kLegType = 6448, kLegT001 = 6413, kLegT015 = 6415, kLegString = 6417, kLegStringFont = 7220;
constexpr int kLegRelator = 6419, kLegResp = 6421;

using K = FieldKind;
constexpr const char* kMat = "SBN-TIPO-MATERIALE";
constexpr const char* kInd = "SBN-INDICATORE";

// Screens 5 to 7 are music, 8 ancient, 9 graphics, 10 maps.
int MaterialOfScreen(int screen) { return screen >= 5 && screen <= 7 ? 1 : screen >= 8 && screen <= 10 ? screen - 6 : 0; }

// One row per field, and the source for the controls, their screens, the saved values and the
// request. The three names in a row differ in use: "TipoMateriale1" is unique to its row,
// "tipoMateriale" is the request element and "TPM" the summary label. Rows that repeat a field
// share the last two, so a row has to be found by its id. The screen number also decides which
// material a field belongs to, through MaterialOfScreen.
const SbnField kFields[] = {
    {6582, K::Text, nullptr, 33, "T001", "T001", "T001", true, 0},
    {6531, K::Code, "SBN-TIPO-STD", 0, "tipoSTD", "tipoSTD", "tipoSTD", false, 0},
    {6537, K::Text, nullptr, 2, "paeseSTD", "paeseSTD", "paeseSTD", false, 0},
    {6535, K::Text, nullptr, 20, "numeroSTD", "numeroSTD", "numeroSTD", true, 0},
    {6539, K::Text, nullptr, 80, "notaSTD", "notaSTD", "notaSTD", false, 0},
    {6542, K::String, nullptr, 80, "stringa", nullptr, "TIT", false, 0},
    {6544, K::Text, nullptr, 12, "titoloCLET", "titoloCLET", "titoloCLET", false, 0},
    {6547, K::Text, nullptr, 12, "editoreKey", "editoreKey", "editoreKey", false, 0},
    {7148, K::Code, "SBN-TIPO-ORD-MODERNO", 0, "TipoOrd", nullptr, nullptr, false, 0, "1", 0},
    {7149, K::Code, "SBN-TIPO-CERCA", 0, "tipoCerca", nullptr, nullptr, false, 0, "0", 0},
    {7078, K::Code, kMat, 0, "TipoMateriale1", "tipoMateriale", "TPM", false, 1},
    {7212, K::Code, kMat, 0, "TipoMateriale2", "tipoMateriale", "TPM", false, 1},
    {7080, K::Code, kMat, 0, "TipoMateriale3", "tipoMateriale", "TPM", false, 1},
    {7081, K::Code, kMat, 0, "TipoMateriale4", "tipoMateriale", "TPM", false, 1},
    {7213, K::Code, kMat, 0, "TipoMateriale5", "tipoMateriale", "TPM", false, 1},
    {7137, K::Code, "SBN-T105", 0, "T105_1", "a_105_4", "t105", false, 1},
    {7139, K::Code, "SBN-T105", 0, "T105_2", "a_105_4", "t105", false, 1},
    {7140, K::Code, "SBN-T105", 0, "T105_3", "a_105_4", "t105", false, 1},
    {7141, K::Code, "SBN-T105", 0, "T105_4", "a_105_4", "t105", false, 1},
    {7143, K::Code, "SBN-NATURA-SBN", 0, "NaturaSbn1", "naturaSbn", "NAD", false, 1},
    {7144, K::Code, "SBN-NATURA-SBN", 0, "NaturaSbn2", "naturaSbn", "NAD", false, 1},
    {7145, K::Code, "SBN-NATURA-SBN", 0, "NaturaSbn3", "naturaSbn", "NAD", false, 1},
    {7146, K::Code, "SBN-NATURA-SBN", 0, "NaturaSbn4", "naturaSbn", "NAD", false, 1},
    {7147, K::Code, "SBN-LIV-AUT-DA", 0, "LivelloAut_Da", "livelloAut_Da", "livelloAut_Da", false, 1},
    {7151, K::Code, "SBN-LIV-AUT-A", 0, "LivelloAut_A", "livelloAut_A", "livelloAut_A", false, 1},
    {7155, K::Code, "SBN-SOTTO-TIPO-LEG", 0, "SottoTipoLegame", "sottoTipoLegame", "stp_leg", false, 1},
    {7214, K::Code, "SBN-TIPO-RECORD", 0, "TipoRecord1", "tipoRecord", "tp_rec", false, 1},
    {7096, K::Code, "SBN-TIPO-RECORD", 0, "TipoRecord2", "tipoRecord", "tp_rec", false, 1},
    {7101, K::Code, "SBN-TIPO-RECORD", 0, "TipoRecord3", "tipoRecord", "tp_rec", false, 1},
    {7106, K::Code, "SBN-TIPO-RECORD", 0, "TipoRecord4", "tipoRecord", "tp_rec", false, 1},
    {7135, K::Code, "SBN-LIVELLO-BIB", 0, "LivelloBib1", "livelloBibliografico", "lv_bib", false, 1},
    {7136, K::Code, "SBN-LIVELLO-BIB", 0, "LivelloBib2", "livelloBibliografico", "lv_bib", false, 1},
    {7138, K::Code, "SBN-LIVELLO-BIB", 0, "LivelloBib3", "livelloBibliografico", "lv_bib", false, 1},
    {7142, K::Code, "SBN-LIVELLO-BIB", 0, "LivelloBib4", "livelloBibliografico", "lv_bib", false, 1},
    {7156, K::Date, nullptr, 0, "T005DataDa", "dataDa", "t005_Da", false, 2},
    {7157, K::Date, nullptr, 0, "T005DataA", "dataA", "t005_A", false, 2},
    {7125, K::Date, nullptr, 0, "T100DA_A1000", "a_100_0", "a_100_0_Da", false, 2},
    {7158, K::Date, nullptr, 0, "T100A_A1000", "a_100_0", "a_100_0_A", false, 2},
    {7159, K::Code, "SBN-T100-A1080", 0, "T100DA_A1008", "a_100_8", "a_100_8_Da", false, 2},
    {7130, K::Code, "SBN-T100-A1080", 0, "T100A_A1008", "a_100_8", "a_100_8_A", false, 2},
    {7117, K::Year, nullptr, 4, "T100DA_A1009", "a_100_9", "a_100_9_Da", false, 2, "0000"},
    {7118, K::Year, nullptr, 4, "T100A_A1009", "a_100_9", "a_100_9_A", false, 2, "0000"},
    {7120, K::Year, nullptr, 4, "T100DA_A10013", "a_100_13", "a_100_13_Da", false, 2, "0000"},
    {7121, K::Year, nullptr, 4, "T100A_A10013", "a_100_13", "a_100_13_A", false, 2, "0000"},
    {7132, K::Code, "SBN-T100-A10020", 0, "T100DA_A10020", "a_100_20", "a_100_20_Da", false, 2},
    {7133, K::Code, "SBN-T100-A10020", 0, "T100A_A10020", "a_100_20", "a_100_20_A", false, 2},
    {7134, K::Code, "SBN-T101", 0, "T101_1", "a_101", "a_101", false, 2},
    {7160, K::Code, "SBN-T101", 0, "T101_2", "a_101", "a_101", false, 2},
    {7161, K::Code, "SBN-T101", 0, "T101_3", "a_101", "a_101", false, 2},
    {7162, K::Code, "SBN-T102", 0, "T102", "a_102", "a_102", false, 2},
    {6509, K::Text, nullptr, 33, "idArrivoDoc", "idArrivo", "idArrivo", true, 3},
    {6512, K::Code, "SBN-TIPO-LEGAME-DOC", 0, "tipoLegDoc", "tipoLegame", "tipoLegame", false, 3},
    {6514, K::Text, nullptr, 33, "idArrivoTit", "idArrivo", "idArrivo", true, 3},
    {6516, K::Code, "SBN-TIPO-LEGAME-TIT", 0, "tipoLegTit", "tipoLegame", "tipoLegame", false, 3},
    {6518, K::Code, "SBN-SOTTO-TIPO-LEG", 0, "sottoTit", "sottoTipoLegame", "sotto", false, 3},
    {6520, K::Text, nullptr, 33, "idArrivoAut", "idArrivo", "idArrivo", true, 3},
    {6522, K::Code, "SBN-TIPO-LEGAME-AUT", 0, "tipoLegAut", "tipoLegame", "tipoLegame", false, 3},
    {6525, K::Code, "SBN-TIPO-AUT", 0, "tipoAutAut", "tipoAuthority", "tipoAut", false, 3},
    {6527, K::Code, "SBN-RESPONS", 0, "tipoRespAut", "tipoRespons", "tipoRespons", false, 3},
    {6529, K::Text, nullptr, 3, "relatorAut", "relatorCode", "relatorCode", false, 3},
    {6448, K::Code, "SBN-TIPO-AUT", 0, "tipoAutLeg", "tipoAuthority", "tipoAuthority", false, 4},
    {6413, K::Text, nullptr, 33, "T001Leg", "T001", "T001", true, 4},
    {6415, K::Text, nullptr, 80, "T015Leg", "a_015", "T015", true, 4},
    {6417, K::String, nullptr, 80, "stringaLeg", nullptr, "stringa", false, 4},
    {6419, K::Text, nullptr, 3, "relatorLeg", "relatorCode", "relatorCode", false, 4},
    {6421, K::Code, "SBN-RESPONS", 0, "tipoRespLeg", "tipoRespons", "tipoRespons", false, 4},
    // Music.
    {6361, K::QuotedText, nullptr, 10, "Musica_T012_A0121", "a_012_1", "a_012_1", false, 5},
    {6362, K::QuotedText, nullptr, 14, "Musica_T012_A0122", "a_012_2", "a_012_2", false, 5},
    {6363, K::QuotedText, nullptr, 8, "Musica_T012_A0123", "a_012_3", "a_012_3", false, 5},
    {6364, K::Text, nullptr, 80, "Musica_T012_nota", "nota", "nota", false, 5},
    {6370, K::Text, nullptr, 10, "Musica_LastraDa", "numLastra_Da", "numLastra_Da", false, 5},
    {6368, K::Text, nullptr, 10, "Musica_LastraA", "numLastra_A", "numLastra_A", false, 5},
    {6376, K::Text, nullptr, 10, "Musica_EditorDa", "numEditor_Da", "numEditor_Da", false, 5},
    {6372, K::Text, nullptr, 10, "Musica_EditorA", "numEditor_A", "numEditor_A", false, 5},
    {6375, K::Text, nullptr, 2, "Musica_A1250", "a_125_0", "a_125_0", false, 5},
    {6378, K::Text, nullptr, 1, "Musica_B125", "b_125", "b_125", false, 5},
    {6338, K::Text, nullptr, 80, "Musica_B128", "b_128", "b_128", false, 5},
    {6346, K::Text, nullptr, 80, "Musica_C128", "c_128", "c_128", false, 5},
    {6320, K::Text, nullptr, 1, "Musica_D128", "d_128", "d_128", false, 5},
    {6335, K::Text, nullptr, 80, "Musica_A899", "a_899", "a_899", false, 6},
    {6336, K::Text, nullptr, 6, "Musica_C1899", "c1_899", "c1_899", false, 6},
    {6277, K::Text, nullptr, 6, "Musica_C2899", "c2_899", "c2_899", false, 6},
    {6279, K::Text, nullptr, 80, "Musica_B899", "b_899", "b_899", false, 6},
    {6281, K::Text, nullptr, 80, "Musica_Z899", "z_899", "z_899", false, 6},
    {6283, K::Text, nullptr, 80, "Musica_G899", "g_899", "g_899", false, 6},
    {6285, K::Text, nullptr, 80, "Musica_S899", "s_899", "s_899", false, 6},
    {6287, K::Text, nullptr, 80, "Musica_N899", "n_899", "n_899", false, 6},
    {6271, K::Code, kInd, 0, "Musica_E899", "e_899", "e_899", false, 6},
    {6270, K::Code, kInd, 0, "Musica_Q899", "q_899", "q_899", false, 6},
    {6291, K::Text, nullptr, 80, "Musica_U899", "u_899", "u_899", false, 6},
    {6274, K::Code, "SBN-TIPO-DIGITA", 0, "Musica_T899", "t_899", "t_899", false, 6},
    {6293, K::Text, nullptr, 1, "Musica_B923", "b_923", "b_923", false, 6},
    {6272, K::Code, kInd, 0, "Musica_C923", "c_923", "c_923", false, 6},
    {6273, K::Code, kInd, 0, "Musica_D923", "d_923", "d_923", false, 6},
    {6321, K::Text, nullptr, 10, "Musica_E923", "e_923", "e_923", false, 6},
    {6323, K::Text, nullptr, 2, "Musica_G923", "g_923", "g_923", false, 6},
    {6325, K::Text, nullptr, 80, "Musica_H923", "h_923", "h_923", false, 6},
    {6296, K::Text, nullptr, 80, "Musica_I923", "i_923", "i_923", false, 6},
    {6329, K::Text, nullptr, 80, "Musica_L923", "l_923", "l_923", false, 6},
    {6331, K::Text, nullptr, 80, "Musica_M923", "m_923", "m_923", false, 6},
    {6308, K::Text, nullptr, 4, "Musica_A9281", "a_928", "a_928", false, 7},
    {6309, K::Text, nullptr, 4, "Musica_A9282", "a_928", "a_928", false, 7},
    {6311, K::Text, nullptr, 4, "Musica_A9283", "a_928", "a_928", false, 7},
    {6192, K::Text, nullptr, 80, "Musica_B928", "b_928", "b_928", false, 7},
    {6263, K::Text, nullptr, 80, "Musica_C928", "c_928", "c_928", false, 7},
    {6267, K::Text, nullptr, 4, "Musica_Inizio_Da", "dataInizio_Da", "dataInizio_Da", false, 7},
    {6226, K::Text, nullptr, 4, "Musica_Inizio_A", "dataInizio_A", "dataInizio_A", false, 7},
    {6230, K::Text, nullptr, 4, "Musica_Fine_Da", "dataFine_Da", "dataFine_Da", false, 7},
    {6234, K::Text, nullptr, 4, "Musica_Fine_A", "dataFine_A", "dataFine_A", false, 7},
    {6236, K::Text, nullptr, 80, "Musica_A929", "a_929", "a_929", false, 7},
    {6238, K::Text, nullptr, 80, "Musica_B929", "b_929", "b_929", false, 7},
    {6240, K::Text, nullptr, 80, "Musica_C929", "c_929", "c_929", false, 7},
    {6242, K::Text, nullptr, 10, "Musica_D929", "d_929", "d_929", false, 7},
    {6254, K::Text, nullptr, 2, "Musica_E929", "e_929", "e_929", false, 7},
    {6256, K::Text, nullptr, 80, "Musica_F929", "f_929", "f_929", false, 7},
    {6257, K::Text, nullptr, 80, "Musica_G929", "g_929", "g_929", false, 7},
    {6259, K::Text, nullptr, 80, "Musica_H929", "h_929", "h_929", false, 7},
    {6191, K::Text, nullptr, 80, "Musica_I929", "i_929", "i_929", false, 7},
    // Ancient material.
    {6394, K::QuotedText, nullptr, 10, "Antico_T012_A0121", "a_012_1", "a_012_1", false, 8},
    {6381, K::QuotedText, nullptr, 14, "Antico_T012_A0122", "a_012_2", "a_012_2", false, 8},
    {6383, K::QuotedText, nullptr, 8, "Antico_T012_A0123", "a_012_3", "a_012_3", false, 8},
    {6386, K::Text, nullptr, 80, "Antico_T012_nota", "nota", "nota", false, 8},
    {6387, K::Text, nullptr, 2, "Antico_T149_A14091", "a_140_9", "a_140_9", true, 8},
    {6353, K::Text, nullptr, 2, "Antico_T149_A14092", "a_140_9", "a_140_9", true, 8},
    {6354, K::Text, nullptr, 2, "Antico_T149_A14093", "a_140_9", "a_140_9", true, 8},
    {6355, K::Text, nullptr, 2, "Antico_T149_A14094", "a_140_9", "a_140_9", true, 8},
    // Graphics.
    {6424, K::Text, nullptr, 1, "Grafica_T116_A1160", "a_116_0", "a_116_0", false, 9},
    {6425, K::Text, nullptr, 1, "Grafica_T116_A1161", "a_116_1", "a_116_1", false, 9},
    {6426, K::Text, nullptr, 2, "Grafica_T116_A1163", "a_116_3", "a_116_3", false, 9},
    {6428, K::Text, nullptr, 2, "Grafica_T116_A1164_1", "a_116_4", "a_116_4", false, 9},
    {6430, K::Text, nullptr, 2, "Grafica_T116_A1164_2", "a_116_4", "a_116_4", false, 9},
    {6403, K::Text, nullptr, 2, "Grafica_T116_A1164_3", "a_116_4", "a_116_4", false, 9},
    {6404, K::Text, nullptr, 2, "Grafica_T116_A11610_1", "a_116_10", "a_116_10", false, 9},
    {6406, K::Text, nullptr, 2, "Grafica_T116_A11610_2", "a_116_10", "a_116_10", false, 9},
    {6407, K::Text, nullptr, 2, "Grafica_T116_A11610_3", "a_116_10", "a_116_10", false, 9},
    {6408, K::Text, nullptr, 2, "Grafica_T116_A11616", "a_116_16", "a_116_16", false, 9},
    // Maps.
    {6401, K::Text, nullptr, 1, "Carto_T120_A1200", "a_120_0", "a_120_0", false, 10},
    {6391, K::Text, nullptr, 2, "Carto_T120_A1209", "a_120_9", "a_120_9", false, 10},
    {6297, K::Text, nullptr, 1, "Carto_T123_A123", "a_123", "a_123", false, 10},
    {6319, K::Text, nullptr, 80, "Carto_T123_B123", "b_123", "b_123", false, 10},
    {6300, K::Text, nullptr, 80, "Carto_T123_C123", "c_123", "c_123", false, 10},
    {6302, K::Text, nullptr, 8, "Carto_T123_D123", "d_123", "d_123", false, 10},
    {6348, K::Text, nullptr, 8, "Carto_T123_E123", "e_123", "e_123", false, 10},
    {6350, K::Text, nullptr, 8, "Carto_T123_F123", "f_123", "f_123", false, 10},
    {6352, K::Text, nullptr, 8, "Carto_T123_G123", "g_123", "g_123", false, 10},
};

// Dereferences the result of the lookup without a test, so it may be called only with an id that
// has a row in kFields. For an id that may be missing, such as one from a notification, use
// FindField and test for null.
const SbnField& Field(int id) { return *FindField(kFields, id); }

// Indexed by the search kind, like the two arrays after it: 0 is no special material, 1 music, 2
// ancient, 3 graphics, 4 maps. The same numbers come out of MaterialOfScreen and are the codes of
// the search kind combo, so the order must stay the same in all three arrays.
constexpr const char* kTitleElements[5] = {"CercaDatiTit", "CercaDocMusicaType", "CercaDocAnticoType",
                                           "CercaDocGraficaType", "CercaDocCartograficoType"};
constexpr const char* kMaterialWords[5] = {"", "Musica", "Antico", "Grafica", "Cartografico"};
constexpr const char* kSortTables[5] = {"SBN-TIPO-ORD-MODERNO", "SBN-TIPO-ORD-MUSICA", "SBN-TIPO-ORD-ANTICO",
                                        "SBN-TIPO-ORD-GRAFICA", "SBN-TIPO-ORD-CARTO"};

// Tells which fields make OnCommand run OnGeneralFieldChanged: the title keys, the standard number
// and the arrival link. The sort order and the fields of screens 1 and 2 are left out because they
// lock no other field and do not count towards the OK button.
bool IsGeneralField(int id) {
    switch (id) {
        case kT001: case kNumeroStd: case kPaeseStd: case kNotaStd: case kString: case kStringFont: case kClet:
        case kEditore: case kDocId: case kTitId: case kAutId: case kAutRelator: case kTipoStd: case kDocType:
        case kTitType: case kTitSub: case kAutLinkType: case kAutType: case kAutResp:
            return true;
        default:
            return false;
    }
}

// Expects a value that is already escaped and copies it unchanged, so that nested elements can be
// passed too. Element("T001", "ABC") gives <T001>ABC</T001>.
std::string Element(std::string_view name, std::string_view escapedValue) {
    return "<" + std::string(name) + ">" + std::string(escapedValue) + "</" + std::string(name) + ">";
}

}  // namespace

// The span points at the static table, so it stays valid for the whole run and needs no dialog
// object.
std::span<const SbnField> AdvancedSearch::Fields() { return kFields; }

// Creates the controls first and places them on screens afterwards. The 11 passed to the base
// covers screens 0 to 10 of the table: 0 general, 1 to 4 further search data, 5 to 10 the
// materials. A new screen needs a higher count here.
AdvancedSearch::AdvancedSearch(vorla::win::Window* parent, const char* libraryCode)
    : AScreenDialog(parent, "AdvancedSearch", 11, SbnTemplate(kAdvancedSearchTemplate)), state_(*this, libraryCode) {
    std::string combined;
    ReadCommonSetting("Main", "CombinedCharSupported", "N", combined, 10, 1, 0);
    // Only the first letter counts, in either case, so "Yes" switches the font edits on. An empty
    // setting counts as no.
    combinedChars_ = !combined.empty() && (combined[0] == 'Y' || combined[0] == 'y');
    if (const auto* t = vorla::win::Templates().Find(kAdvancedSearchTemplate)) {
        for (const auto& c : t->controls) {
            if (c.kind == "group") AddGroupBox(c.id);
        }
    }
    state_.fields.Create(kFields, state_.libraryCode, state_.cache);
    // Both variants of each string edit are created whatever the setting says. The setting then
    // decides which one holds the value and which one stays hidden.
    AddUnicodeEdit(kString, "", 80);
    AddFontEdit(kStringFont, 80);
    AddUnicodeEdit(kLegString, "", 80);
    AddFontEdit(kLegStringFont, 80);
    // Binds the logical id kString to the control in use. From here on the field functions are
    // called with kString in both cases, and nothing else has to ask which edit is shown.
    state_.fields.SetStringControl(kString, combinedChars_ ? kStringFont : kString, !combinedChars_);
    state_.fields.SetStringControl(kLegString, combinedChars_ ? kLegStringFont : kLegString, !combinedChars_);
    RegisterRowLabels(*this, kAdvancedSearchTemplate, kFields);
    for (int id : {7306, 7307, 7308}) AddStatic(id);  // the heads of the From and To columns
    for (int id : {kIdOk, kClear, kIdCancel, kIdHelp}) AddButton(id);
    // Gives every table field its screen. It has to run before the lines for the string edits
    // below, which replace the screens set here for kString and kLegString.
    for (const auto& f : kFields) SetControlScreenRaw(f.id, f.screen);
    // These labels have no row in kFields, so the loop above does not reach them.
    for (int id : {7306, 7307, 7308}) SetControlScreenRaw(id, 2);
    // Shows one edit of each pair and hides the other. With combined characters kString is always
    // hidden and kStringFont stands on screen 0; without them it is the other way round. The
    // linked author's pair does the same on screen 4.
    SetControlScreenRaw(kString, combinedChars_ ? kScreenAlwaysHidden : 0);
    SetControlScreenRaw(kStringFont, combinedChars_ ? 0 : kScreenAlwaysHidden);
    SetControlScreenRaw(kLegString, combinedChars_ ? kScreenAlwaysHidden : 4);
    SetControlScreenRaw(kLegStringFont, combinedChars_ ? 4 : kScreenAlwaysHidden);
    if (const auto* t = vorla::win::Templates().Find(kAdvancedSearchTemplate)) {
        // A group box stands on the screen of the first field that follows it in the template.
        for (std::size_t i = 0; i < t->controls.size(); ++i) {
            if (t->controls[i].kind != "group") continue;
            for (std::size_t j = i + 1; j < t->controls.size(); ++j) {
                // Controls between the box and its field that have no row, such as labels, are
                // passed over. If the first field after a box is 6361, the box goes to screen 5. A
                // box with no field after it gets no screen here, so the order of controls in the
                // template matters.
                if (const SbnField* f = FindField(kFields, t->controls[j].id)) {
                    SetControlScreenRaw(t->controls[i].id, f->screen);
                    break;
                }
            }
        }
    }
}

AdvancedSearch::~AdvancedSearch() = default;

// The base class has to succeed before the saved values go into the controls. The request writer
// is cleared so that the dialog starts with an empty request and summary.
bool AdvancedSearch::OnInitDialog() {
    if (!AScreenDialog::OnInitDialog()) {
        return false;
    }
    RestoreValues();
    state_.out.Clear();
    return true;
}

// The clear button is finished here. Every other command still goes to the base class after the
// field handlers have run, so a handler sees the new value but does not replace the base handling.
bool AdvancedSearch::OnCommand(int id, int code, WindowHandle control, LResult& result) {
    if (id == kClear && code == notify::Clicked) {
        OnClear();
        return true;
    }
    // Maps a font edit to its logical field, because the table and the tests below know only
    // kString and kLegString.
    const int fieldId = id == kStringFont ? kString : id == kLegStringFont ? kLegString : id;
    if (const SbnField* f = FindField(kFields, fieldId)) {
        // Lets through just the notification codes that mean a new value for this kind of field,
        // so that other notifications from the control do not recompute the locks.
        if (IsFieldChange(*f, code)) {
            if (fieldId == kSearchKind) {
                OnSearchKindChanged();
            } else if (fieldId == kLegType) {
                OnLinkedAuthorTypeChanged();
            } else if (fieldId == kLegT001 || fieldId == kLegT015 || fieldId == kLegString) {
                OnLinkedAuthorKeyChanged();
            } else if (IsGeneralField(fieldId)) {
                OnGeneralFieldChanged();
            } else {
                // Fields that reach this point with material 0, such as the sort order or the
                // dates of screen 2, need no reaction and fall to the default.
                switch (MaterialOfScreen(f->screen)) {
                    case 1: OnMusicFieldChanged(); break;
                    case 2: OnAncientFieldChanged(); break;
                    case 3: OnGraphicFieldChanged(); break;
                    case 4: OnCartographicFieldChanged(); break;
                    default: break;
                }
            }
        }
    }
    return AScreenDialog::OnCommand(id, code, control, result);
}

// A code field and a text field are asked in different ways, because what a combo shows is not its
// code. The id must have a row in kFields.
bool AdvancedSearch::Filled(int id) const {
    const SbnField& f = Field(id);
    if (f.kind == FieldKind::Code) return state_.fields.IsCodeFilled(id);
    return !state_.fields.Text(id, 100).empty();
}

// OK needs one usable criterion: a title key, a complete arrival link or a filled material field.
// The three kinds must be up to date, so handlers call this after they have recomputed them.
// Dates, languages and the linked author do not enable OK by themselves.
void AdvancedSearch::UpdateOk() {
    state_.fields.Enable(kIdOk, titleDataKind_ != 0 || linkKind_ != 0 || materialKind_ != 0);
}

// Keeps two sets of alternatives exclusive. T001, the standard number and the title data lock one
// another, and so do the links to a document, a title and an author. A field is enabled only while
// the other groups of its set are empty, so emptying the last field of a group opens the others
// again.
void AdvancedSearch::OnGeneralFieldChanged() {
    FieldAccess& a = state_.fields;
    const bool t001 = Filled(kT001);
    const bool std = Filled(kTipoStd) || Filled(kPaeseStd) || Filled(kNumeroStd) || Filled(kNotaStd);
    const bool title = Filled(kString) || Filled(kClet) || Filled(kEditore);
    a.Enable(kT001, !std && !title);
    for (int id : {kTipoStd, kPaeseStd, kNumeroStd, kNotaStd}) a.Enable(id, !t001 && !title);
    for (int id : {kString, kClet, kEditore}) a.Enable(id, !t001 && !std);
    // Any one field of a link group is enough to lock the other two groups, even when the link is
    // not complete enough to count below.
    const bool doc = Filled(kDocId) || Filled(kDocType);
    const bool tit = Filled(kTitId) || Filled(kTitType) || Filled(kTitSub);
    const bool aut = Filled(kAutId) || Filled(kAutLinkType) || Filled(kAutType) || Filled(kAutResp) || Filled(kAutRelator);
    for (int id : {kDocId, kDocType}) a.Enable(id, !tit && !aut);
    for (int id : {kTitId, kTitType, kTitSub}) a.Enable(id, !doc && !aut);
    for (int id : {kAutId, kAutLinkType, kAutType, kAutResp, kAutRelator}) a.Enable(id, !doc && !tit);
    // A number is used only together with its type. The publisher key alone locks the other
    // groups, but leaves the kind at 0 and so does not enable OK.
    titleDataKind_ = t001                                     ? 1
                     : Filled(kTipoStd) && Filled(kNumeroStd) ? 2
                     : Filled(kString) || Filled(kClet)       ? 3
                                                              : 0;
    // Counts a link only when its required parts are there: id and link type, and for an author
    // also the authority type. The title's subtype and the author's responsibility and relator are
    // optional.
    linkKind_ = Filled(kDocId) && Filled(kDocType)                              ? 1
                : Filled(kTitId) && Filled(kTitType)                            ? 2
                : Filled(kAutId) && Filled(kAutLinkType) && Filled(kAutType) ? 3
                                                                                : 0;
    // Needed here for RestoreValues as well: OnMaterialFieldChanged returns at once while values
    // are being restored, so this call is what finds restored material fields before OK is
    // updated.
    DetectMaterialKind();
    UpdateOk();
}

// Looks at the contents of the fields and not at the search kind combo, so materialKind_ can be 0
// while searchKind_ names a material. The first filled group wins in the order graphics, maps,
// ancient, music.
void AdvancedSearch::DetectMaterialKind() {
    materialKind_ = 0;
    for (int kind : {3, 4, 2, 1}) {
        for (const auto& f : kFields) {
            if (MaterialOfScreen(f.screen) == kind && state_.fields.IsFilled(f)) {
                materialKind_ = kind;
                return;
            }
        }
    }
}

// Disabling a group always empties it too, so that a locked group leaves no hidden values behind
// for the request. With enable and empty both true the group is cleared but stays open for typing.
void AdvancedSearch::EnableMaterialGroup(int kind, bool enable, bool empty) {
    for (const auto& f : kFields) {
        if (MaterialOfScreen(f.screen) != kind) continue;
        if (!enable || empty) state_.fields.Empty(f);
        state_.fields.Enable(f.id, enable);
    }
}

// Does nothing when the combo cannot be found. With onlyWhenDifferent the table is left alone if
// it is already the right one, so further typing in the same material does not set it again.
void AdvancedSearch::SetSortTable(int kind, bool onlyWhenDifferent) {
    auto* c = dynamic_cast<AExpand_Combo*>(GetControl(kSort, BDLG_EXPAND_COMBO));
    if (c == nullptr || (onlyWhenDifferent && c->Source().ListName() == kSortTables[kind])) return;
    c->SetTitle(kSortTables[kind]);
}

// Lets the material fields drive the search kind. The first character in a music field selects
// code "1" and the music sort table, and empties and locks the other three groups. Emptying the
// last filled field goes back to kind 0 and opens all four groups. If the fields point to a
// material other than the one passed in, only OK is updated.
void AdvancedSearch::OnMaterialFieldChanged(int kind) {
    if (restoring_) return;
    DetectMaterialKind();
    // While OnSearchKindChanged is emptying groups, finding no filled field is expected. Without
    // the flag this branch would reset the kind the user has just chosen to 0.
    if (materialKind_ == 0 && !kindChangeInProgress_) {
        searchKind_ = 0;
        state_.fields.SelectCode(kSearchKind, "0");
        SetSortTable(0, false);
        for (int k = 1; k <= 4; ++k) EnableMaterialGroup(k, true, false);
    } else if (materialKind_ == kind) {
        searchKind_ = kind;
        state_.fields.SelectCode(kSearchKind, std::to_string(kind));
        SetSortTable(kind, true);
        for (int k = 1; k <= 4; ++k)
            if (k != kind) EnableMaterialGroup(k, false, true);
    }
    UpdateOk();
}

// The opposite direction: the chosen kind drives the groups. Codes 1 to 4 open that group with its
// values kept and empty and lock the others, while "0" opens and empties all four. Any other code
// leaves the kind and the groups as they are.
void AdvancedSearch::OnSearchKindChanged() {
    if (restoring_) return;
    const std::string code = state_.fields.Code(kSearchKind);
    // Has to be set before the groups are touched, because emptying a filled field can raise a
    // change that leads back into the material handler.
    kindChangeInProgress_ = true;
    if (code.size() == 1 && code[0] >= '1' && code[0] <= '4') {
        searchKind_ = code[0] - '0';
        SetSortTable(searchKind_, false);
        for (int k = 1; k <= 4; ++k) EnableMaterialGroup(k, k == searchKind_, false);
    } else if (code == "0") {
        searchKind_ = 0;
        SetSortTable(0, false);
        for (int k = 1; k <= 4; ++k) EnableMaterialGroup(k, true, true);
    }
    kindChangeInProgress_ = false;
    // The loops above may have emptied fields, so the material is looked up again before OK is
    // decided.
    DetectMaterialKind();
    UpdateOk();
}

// The authority type is the gate for the rest of the linked author. Without it the other fields
// are emptied and locked and the key kind is 0.
void AdvancedSearch::OnLinkedAuthorTypeChanged() {
    FieldAccess& a = state_.fields;
    const bool chosen = a.IsCodeFilled(kLegType);
    if (!chosen) {
        linkedAuthorKeyKind_ = 0;
        for (int id : {kLegT001, kLegT015, kLegString, kLegRelator}) a.SetText(id, "");
        a.SelectCode(kLegResp, "");
    }
    for (int id : {kLegT001, kLegT015, kLegString, kLegRelator, kLegResp}) a.Enable(id, chosen);
    // The loop above has just enabled all the keys, so the locks between them must be applied
    // again afterwards.
    if (chosen) OnLinkedAuthorKeyChanged();
}

// T001, T015 and the string exclude one another. Without an authority type the method returns
// early, because otherwise it would open keys that OnLinkedAuthorTypeChanged has locked.
void AdvancedSearch::OnLinkedAuthorKeyChanged() {
    FieldAccess& a = state_.fields;
    if (!a.IsCodeFilled(kLegType)) return;
    const bool t001 = Filled(kLegT001), t015 = Filled(kLegT015), str = Filled(kLegString);
    a.Enable(kLegT001, !t015 && !str);
    a.Enable(kLegT015, !t001 && !str);
    a.Enable(kLegString, !t001 && !t015);
    // The key kinds are 1 for T001, 2 for T015, 3 for the string and 0 for none. WriteLinkedAuthor
    // uses them to choose the element, and 0 leaves the linked author out.
    linkedAuthorKeyKind_ = t001 ? 1 : t015 ? 2 : str ? 3 : 0;
}

// Loads the saved values in an order where each step depends on the one before: search kind, sort
// table, sort code, then the other screens and the chosen material. The flag keeps the material
// and search kind handlers from reacting to half restored values.
void AdvancedSearch::RestoreValues() {
    restoring_ = true;
    FieldAccess& a = state_.fields;
    const std::string section = state_.Section(kSection);
    // The sort order is held back, because its saved code belongs to a table that is known only
    // after the search kind has been read.
    for (const auto& f : kFields)
        if (f.screen == 0 && f.id != kSort) a.Load(section, f);
    const std::string kind = a.Code(kSearchKind);
    // An empty or unknown code becomes kind 0, which keeps the value inside the range of the sort
    // table array.
    searchKind_ = !kind.empty() && kind[0] >= '1' && kind[0] <= '4' ? kind[0] - '0' : 0;
    SetSortTable(searchKind_, false);
    a.Load(section, Field(kSort));
    for (const auto& f : kFields)
        if (f.screen >= 1 && f.screen <= 4) a.Load(section, f);
    for (int k = 1; k <= 4; ++k) {
        // Only the chosen material gets its saved values back. With kind 1 the other three groups
        // are emptied and locked; with kind 0 all four are emptied but stay open.
        if (searchKind_ == k) {
            for (const auto& f : kFields)
                if (MaterialOfScreen(f.screen) == k) a.Load(section, f);
        } else {
            EnableMaterialGroup(k, searchKind_ == 0, true);
        }
    }
    // Computes the locks, the kinds and the OK button from the loaded values, so it has to come
    // after the last Load.
    OnGeneralFieldChanged();
    OnLinkedAuthorTypeChanged();
    OnLinkedAuthorKeyChanged();
    restoring_ = false;
}

// Uses the same section and table as RestoreValues, so what is stored here fills the dialog the
// next time.
void AdvancedSearch::SaveValues() { state_.SaveAll(kSection, kFields); }

// Empties all fields first and then runs the handlers, which derive the locks and kinds from the
// fields. Run before the fields are empty, they would keep the old locks.
void AdvancedSearch::OnClear() {
    state_.EmptyAll(kFields);
    // Emptying a field that was empty already raises no change, so the material fields'
    // handler runs once more over the empty groups: kind "0", the modern sort table and
    // every group enabled, whatever search kind was chosen before.
    OnMaterialFieldChanged(0);
    OnGeneralFieldChanged();
    OnSearchKindChanged();
    OnLinkedAuthorTypeChanged();
    OnLinkedAuthorKeyChanged();
}

// With a type chosen the number is required, while country and note may be missing. Without a type
// the other three must be empty, so a note on its own counts as incomplete.
bool AdvancedSearch::IsStandardNumberComplete() const {
    const FieldAccess& a = state_.fields;
    if (a.IsCodeFilled(kTipoStd)) return !a.Trimmed(kNumeroStd).empty();
    return a.Trimmed(kNumeroStd).empty() && a.Trimmed(kPaeseStd).empty() && a.Trimmed(kNotaStd).empty();
}

bool AdvancedSearch::IsLinkComplete() const { return IsArrivalLinkComplete(state_.fields, kFields, kLinkIds); }

// No authority type means no linked author, which is complete. With a type, one of the three keys
// must be filled.
bool AdvancedSearch::IsLinkedAuthorComplete() const {
    return !state_.fields.IsCodeFilled(kLegType) || Filled(kLegT001) || Filled(kLegT015) || Filled(kLegString);
}

// Collects the names of incomplete groups, for example "NumSTD, ArrivoLegame", and shows them in a
// single message. The answer 2 returns false and keeps the dialog open; any other answer lets OnOK
// go on without those groups.
bool AdvancedSearch::CheckCompleteness() {
    std::string list;
    auto add = [&](bool complete, const char* name) {
        if (!complete) list += (list.empty() ? "" : ", ") + std::string(name);
    };
    add(IsStandardNumberComplete(), "NumSTD");
    add(IsLinkComplete(), "ArrivoLegame");
    add(IsLinkedAuthorComplete(), "ElementoAutLegato");
    if (list.empty()) return true;
    return vorla::ShowMessage(this, "SBNIncompleteInfo", "s", {list}) != 2;
}

// Builds the whole request in state_.out and closes the dialog only when it is finished. A wrong
// date range or a request that is too long shows a message and leaves the dialog open for a
// correction.
void AdvancedSearch::OnOK() {
    if (!CheckCompleteness()) return;
    // What is incomplete is left out of the request.
    if (!IsLinkComplete()) linkKind_ = 0;
    if (!IsLinkedAuthorComplete()) linkedAuthorKeyKind_ = 0;
    SbnRequestWriter& w = state_.out;
    // An earlier attempt may have stopped halfway and left part of a request here.
    w.Clear();
    // The envelope code depends on the title data: "000" for a search by T001 or by standard
    // number, "001" for kinds 0 and 3.
    w.Append(EnvelopeOpen('1', titleDataKind_ == 1 || titleDataKind_ == 2 ? "000" : "001"));
    w.Append("<CercaTitolo>");
    if (titleDataKind_ != 0 || linkKind_ != 0 || materialKind_ != 0) {
        // A result of 0 means that WriteTitleData has already told the user what is wrong. The
        // request is unfinished at that point and the values are not saved.
        if (WriteTitleData() == 0) return;
    }
    if (linkKind_ != 0) WriteArrivalLink();
    SaveValues();
    w.Append("</CercaTitolo>");
    w.Append(kEnvelopeClose);
    // Tested after the closing tags, so that the length covers the complete request. The entered
    // values have been saved by then, even when the request is refused.
    if (w.TooLong()) {
        vorla::ShowMessage(this, "SBNTooLongRequest", "");
        return;
    }
    EndDialog(kIdOk);
}

// A question mark at the end asks for a search by beginning: "DANTE?" gives a stringaLike element
// with DANTE, and "DANTE" a stringaEsatta element. The mark is cut off before escaping. The value
// must not be empty, because its last character is read; both callers test that. They also write
// the summary themselves, with the mark kept.
void AdvancedSearch::WriteString(std::string value) {
    SbnRequestWriter& w = state_.out;
    const bool like = value.back() == '?';
    const std::string escaped = EscapeValue(like ? std::string_view(value).substr(0, value.size() - 1) : std::string_view(value));
    w.Append(like ? "<stringaCerca><stringaLike>" + escaped + "</stringaLike></stringaCerca>"
                  : "<stringaCerca><stringaEsatta>" + escaped + "</stringaEsatta></stringaCerca>");
}

// Writes the title element with its contents, in the order of the statements below. It returns 0
// only for a wrong date range and 1 otherwise; after 0 the opening tag is still unclosed, so the
// caller has to drop the request.
int AdvancedSearch::WriteTitleData() {
    FieldAccess& a = state_.fields;
    SbnRequestWriter& w = state_.out;
    // The kind indexes the name arrays, so a value outside 0 to 4 is treated as 0.
    const int kind = searchKind_ >= 0 && searchKind_ <= 4 ? searchKind_ : 0;
    w.Append(std::string("<") + kTitleElements[kind] + ">");
    if (kind != 0) w.AppendSummary(kMaterialWords[kind]);
    std::string t001 = a.Trimmed(kT001);
    if (!t001.empty()) {
        // Changes the copy before both uses, so the request and the summary show the same
        // identifier.
        UppercaseInPlace(t001);
        w.Append(Element("T001", EscapeValue(t001)));
        w.AddSummaryItem("T001=" + t001);
    }
    const std::string tipoStd = a.Code(kTipoStd);
    std::string numero = a.Trimmed(kNumeroStd);
    // Country and note go out only together with a type and a number, which is how an incomplete
    // standard number drops out of the request.
    if (!tipoStd.empty() && !numero.empty()) {
        UppercaseInPlace(numero);
        RemoveHyphens(numero);
        const std::string paese = a.Trimmed(kPaeseStd), nota = a.Trimmed(kNotaStd);
        std::string group = "<NumSTD>" + Element("tipoSTD", EscapeValue(tipoStd));
        if (!paese.empty()) group += Element("paeseSTD", EscapeValue(paese));
        group += Element("numeroSTD", EscapeValue(numero));
        if (!nota.empty()) group += Element("notaSTD", EscapeValue(nota));
        w.Append(group + "</NumSTD>");
        // The summary puts the parts of the number into one item joined by plus signs: type X with
        // number 123 and country IT gives X=123+paeseSTD=IT.
        std::string item = tipoStd + "=" + numero;
        if (!paese.empty()) item += "+paeseSTD=" + paese;
        if (!nota.empty()) item += "+notaSTD=" + nota;
        w.AddSummaryItem(item);
    }
    const std::string str = a.Trimmed(kString, 100), clet = a.Trimmed(kClet, 100), editore = a.Trimmed(kEditore, 100);
    if (!str.empty() || !clet.empty() || !editore.empty()) {
        // The wrapper is opened only if one of the three values will stand in it. A publisher key
        // alone is enough here, although it does not enable OK.
        w.Append("<titoloCerca>");
        if (!str.empty()) {
            WriteString(str);
            w.AddSummaryItem("TIT=" + str);
        }
        w.WriteTextElement("titoloCLET", "titoloCLET", clet);
        w.WriteTextElement("editoreKey", "editoreKey", editore);
        w.Append("</titoloCerca>");
    }
    // Writes a row of equal code fields as repeated elements, but as one summary item. Codes a and
    // b in the material fields give two tipoMateriale elements and TPM=a,b. Empty fields are
    // skipped, and a row without codes writes nothing, not even the wrapper. The label comes from
    // the first id, so all ids of a row must share it.
    auto codes = [&](std::span<const int> ids, const char* wrapper) {
        std::string inner, list;
        for (int id : ids) {
            const std::string code = a.Code(id);
            if (code.empty()) continue;
            inner += Element(Field(id).element, EscapeValue(code));
            list += (list.empty() ? "" : ",") + code;
        }
        if (inner.empty()) return;
        w.Append(wrapper != nullptr ? "<" + std::string(wrapper) + ">" + inner + "</" + wrapper + ">" : inner);
        w.AddSummaryItem(std::string(Field(ids[0]).label) + "=" + list);
    };
    codes(kMaterial, nullptr);
    codes(kNature, nullptr);
    w.WriteCodeElement("sottoTipoLegame", "stp_leg", a.Code(kSubType));
    // Record type and level are joined row by row in the request but listed apart in the summary.
    // If row 1 has type a and level m, and row 2 only level s, two guida elements are written and
    // the summary gets tp_rec=a and lv_bib=m,s.
    std::string types, levels;
    for (std::size_t n = 0; n < kRecordType.size(); ++n) {
        const std::string type = a.Code(kRecordType[n]), level = a.Code(kLevel[n]);
        if (type.empty() && level.empty()) continue;
        std::string guide = "<guida";
        if (!type.empty()) guide += Attribute("tipoRecord", type);
        if (!level.empty()) guide += Attribute("livelloBibliografico", level);
        w.Append(guide + "></guida>");
        if (!type.empty()) types += (types.empty() ? "" : ",") + type;
        if (!level.empty()) levels += (levels.empty() ? "" : ",") + level;
    }
    if (!types.empty()) w.AddSummaryItem("tp_rec=" + types);
    if (!levels.empty()) w.AddSummaryItem("lv_bib=" + levels);
    // Tested before the range is written. Nothing after this point runs when the test fails.
    if (!SbnRequestWriter::DateRangeValid(a.Date(kDateFrom), a.Date(kDateTo))) {
        vorla::ShowMessage(this, "SBNWrongDateRange", "");
        return 0;
    }
    w.WriteDateRange("T005_Range", a.Date(kDateFrom), a.Date(kDateTo));
    w.WriteCodeElement("livelloAut_Da", "livelloAut_Da", a.Code(kLevelFrom));
    w.WriteCodeElement("livelloAut_A", "livelloAut_A", a.Code(kLevelTo));
    // Both columns use the same element names, such as a_100_0, and differ only by the T100_Da or
    // T100_A wrapper. The summary has no wrapper, so its labels carry the endings _Da and _A.
    for (const auto* column : {&kFromColumn, &kToColumn}) {
        std::string inner;
        for (int id : *column) {
            const SbnField& f = Field(id);
            std::string value;
            if (f.kind == FieldKind::Date) {
                value = a.Date(id);
                // An empty date must stay empty, so that the test below skips it. Only a real date
                // is converted to the form of the request.
                if (!value.empty()) value = SbnDate(value);
            } else if (f.kind == FieldKind::Year) {
                value = a.Trimmed(id);
                // "0000" is the default text of the year fields and stands for no year.
                if (value == "0000") value.clear();
            } else {
                value = a.Code(id);
            }
            if (value.empty()) continue;
            inner += Element(f.element, EscapeValue(value));
            w.AddSummaryItem(std::string(f.label) + "=" + value);
        }
        if (!inner.empty()) {
            const char* element = column == &kFromColumn ? "T100_Da" : "T100_A";
            w.Append("<" + std::string(element) + ">" + inner + "</" + element + ">");
        }
    }
    codes(kT101, "T101");
    if (const std::string language = a.Code(kT102); !language.empty()) {
        w.Append("<T102>" + Element("a_102", EscapeValue(language)) + "</T102>");
        w.AddSummaryItem("a_102=" + language);
    }
    codes(kT105, "T105");
    // Works on the request text written so far, so the envelope must have been opened before. OnOK
    // does that before it calls this method.
    SetEnvelopeSort(w.request, a.Code(kSort));
    if (linkedAuthorKeyKind_ != 0) WriteLinkedAuthor();
    // Follows the search kind and not materialKind_, so the blocks always match the title element
    // opened above.
    switch (kind) {
        case 1: WriteMusicBlocks(); break;
        case 2: WriteAncientBlocks(); break;
        case 3: WriteGraphicBlock(); break;
        case 4: WriteCartographicBlocks(); break;
        default: break;
    }
    w.Append(std::string("</") + kTitleElements[kind] + ">");
    return 1;
}

// Expects a key kind from 1 to 3; the caller skips the method for 0. The summary gets one new
// item, and the later parts are appended to it, as in ElementoAutLegato+tipoAuthority=X+T001=ABC.
void AdvancedSearch::WriteLinkedAuthor() {
    FieldAccess& a = state_.fields;
    SbnRequestWriter& w = state_.out;
    const std::string type = a.Code(kLegType);
    w.Append("<ElementoAutLegato>" + Element("tipoAuthority", EscapeValue(type)) + "<canaliCercaDatiAut>");
    w.AddSummaryItem("ElementoAutLegato+tipoAuthority=" + type);
    if (linkedAuthorKeyKind_ == 1) {
        std::string v = a.Trimmed(kLegT001);
        UppercaseInPlace(v);
        w.Append(Element("T001", EscapeValue(v)));
        w.AppendSummary("+T001=" + v);
    } else if (linkedAuthorKeyKind_ == 2) {
        std::string v = a.Trimmed(kLegT015);
        UppercaseInPlace(v);
        w.Append("<T015>" + Element("a_015", EscapeValue(v)) + "</T015>");
        w.AppendSummary("+T015=" + v);
    } else {
        const std::string v = a.Trimmed(kLegString, 100);
        // WriteString reads the last character, so an empty text must not reach it.
        if (!v.empty()) WriteString(v);
        w.AppendSummary("+stringa=" + v);
    }
    w.Append("</canaliCercaDatiAut>");
    // Relator and responsibility describe the link and not the author searched for, so they stand
    // after the closing tag of the search channels.
    if (const std::string relator = a.Trimmed(kLegRelator); !relator.empty()) {
        w.Append(Element("relatorCode", EscapeValue(relator)));
        w.AppendSummary("+relatorCode=" + relator);
    }
    if (const std::string resp = a.Code(kLegResp); !resp.empty()) {
        w.Append(Element("tipoRespons", EscapeValue(resp)));
        w.AppendSummary("+tipoRespons=" + resp);
    }
    w.Append("</ElementoAutLegato>");
}

// The full name is needed: inside the class, the plain name would find this method and not the
// shared function.
void AdvancedSearch::WriteArrivalLink() { vorla::sbn::WriteArrivalLink(state_.out, state_.fields, kLinkIds, linkKind_); }

// Chooses between code and text by the kind of the field, so blocks can mix both. It writes to the
// writer passed in, which lets a block be collected apart from the main request. continueGroup is
// passed on for elements that repeat.
void AdvancedSearch::WriteTextField(SbnRequestWriter& w, int id, bool continueGroup) {
    const SbnField& f = Field(id);
    if (f.kind == FieldKind::Code) {
        w.WriteCodeElement(f.element, f.label, state_.fields.Code(id), continueGroup);
    } else {
        w.WriteTextElement(f.element, f.label, state_.fields.Trimmed(id, 100), continueGroup);
    }
}

// Shared by the music and the ancient blocks. Every part is written as quoted text, the note too,
// although its row in kFields is plain text.
void AdvancedSearch::WriteT012(SbnRequestWriter& w, std::initializer_list<int> ids) {
    // The parts are taken as typed: their blanks belong to the value.
    for (int id : ids) w.WriteQuotedTextElement(Field(id).element, Field(id).label, state_.fields.Text(id, 99));
}

// Collects each block in a writer of its own and hands it to AppendGroup with the name of the
// wrapper. The order of the calls and of the ids is the order in the request. Blocks without a
// wrapper pass empty names.
void AdvancedSearch::WriteMusicBlocks() {
    SbnRequestWriter& w = state_.out;
    auto block = [&](std::initializer_list<int> ids, const char* wrapper) {
        SbnRequestWriter s;
        for (int id : ids) {
            // This field takes the quoted form and keeps its text as typed, unlike its neighbours
            // in T899, which go through WriteTextField.
            if (id == 6277) {
                s.WriteQuotedTextElement("c2_899", "c2_899", state_.fields.Text(id, 99));
            } else {
                WriteTextField(s, id);
            }
        }
        w.AppendGroup(s, wrapper != nullptr ? wrapper : "", wrapper != nullptr ? wrapper : "");
    };
    {
        SbnRequestWriter s;
        WriteT012(s, {6361, 6362, 6363, 6364});
        w.AppendGroup(s, "T012", "T012");
    }
    block({6370, 6368, 6376, 6372}, nullptr);
    block({6375, 6378}, "T125");
    block({6338, 6346, 6320}, "T128");
    block({6335, 6336, 6277, 6279, 6281, 6283, 6285, 6287, 6271, 6270, 6291, 6274}, "T899");
    block({6293, 6272, 6273, 6321, 6323, 6325, 6296, 6329, 6331}, "T923");
    {
        SbnRequestWriter s;
        bool wrote = false;
        for (int id : {6308, 6309, 6311}) {
            // The last argument says whether an earlier field of the group was written. If the
            // first field is empty and the other two are filled, the calls get false, false and
            // true, so the second field starts the group and the third continues it.
            const bool now = s.WriteTextElement("a_928", "a_928", state_.fields.Trimmed(id), wrote);
            wrote = wrote || now;
        }
        WriteTextField(s, 6192);
        WriteTextField(s, 6263);
        w.AppendGroup(s, "T928", "T928");
    }
    block({6267, 6226, 6230, 6234}, nullptr);
    block({6236, 6238, 6240, 6242, 6254, 6256, 6257, 6259, 6191}, "T929");
}

// T012 works as in the music block. The four a_140_9 codes are put in upper case and written one
// by one, without being joined into a group.
void AdvancedSearch::WriteAncientBlocks() {
    SbnRequestWriter& w = state_.out;
    {
        SbnRequestWriter s;
        WriteT012(s, {6394, 6381, 6383, 6386});
        w.AppendGroup(s, "T012", "T012");
    }
    SbnRequestWriter s;
    for (int id : {6387, 6353, 6354, 6355}) {
        std::string value = state_.fields.Text(id, 99);
        UppercaseInPlace(value);
        s.WriteTextElement("a_140_9", "a_140_9", value);
    }
    w.AppendGroup(s, "T140", "T140");
}

void AdvancedSearch::WriteGraphicBlock() {
    SbnRequestWriter s;
    auto value = [&](int id) { return state_.fields.Trimmed(id, 4); };
    auto single = [&](int id) { s.WriteTextElement(Field(id).element, Field(id).label, value(id), false, 4); };
    // Fields that repeat one element are written as a group, with the same running flag as a_928
    // in the music blocks. Fields with an element of their own go through single.
    auto group = [&](std::initializer_list<int> ids) {
        bool wrote = false;
        for (int id : ids) {
            const bool now = s.WriteTextElement(Field(id).element, Field(id).label, value(id), wrote, 4);
            wrote = wrote || now;
        }
    };
    single(6424);
    single(6425);
    single(6426);
    group({6428, 6430, 6403});
    group({6404, 6406, 6407});
    single(6408);
    state_.out.AppendGroup(s, "T116", "T116");
}

// T120 and T123 need separate writers, because each one is wrapped by its own AppendGroup call.
void AdvancedSearch::WriteCartographicBlocks() {
    SbnRequestWriter t120;
    for (int id : {6401, 6391}) WriteTextField(t120, id);
    state_.out.AppendGroup(t120, "T120", "T120");
    SbnRequestWriter t123;
    for (int id : {6297, 6319, 6300, 6302, 6348, 6350, 6352}) WriteTextField(t123, id);
    state_.out.AppendGroup(t123, "T123", "T123");
}

// Hands over the request and the summary that OnOK built. No sizes are passed, so the caller's
// buffers must be large enough for both.
void AdvancedSearch::CopyResults(char* request, char* summary) const { state_.CopyResults(request, summary); }

// The shared template creates and runs the dialog; this function only binds it to this class, so
// callers need not know the class itself.
int RunAdvancedSearchDlg(vorla::win::Window* parent, const char* libraryCode, char* request, char* summary) {
    return RunSbnDialog<AdvancedSearch>(parent, libraryCode, request, summary);
}

// Takes no parent window, because it works on the saved values of the given library and not on an
// open dialog.
void ClearAdvancedSearchValues(const char* libraryCode) {
    ClearSbnDialogValues<AdvancedSearch>(libraryCode);
}
