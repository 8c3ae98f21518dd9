// The templates of the SBN dialogs.
#include "sbn/SbnDialog.h"

#include "SbnTemplates.h"
#include "forms/AScreenDialog.h"
#include "platform/win/Message.h"
#include "platform/win/Template.h"

namespace vorla::sbn {

void RegisterSbnTemplates() {
    // The static's initializer runs on the first call and later calls skip it, so every dialog
    // constructor can call this without adding the source twice.
    static const bool done = [] {
        vorla::win::Templates().AddSource("sbn dialogs", vorla::templates::SbnTemplates());
        return true;
    }();
    (void)done;
}

// The templates must be registered before this call; an unknown template id adds no labels and
// reports nothing.
void RegisterRowLabels(AScreenDialog& dialog, int templateId, std::span<const SbnField> fields) {
    const vorla::win::DialogTemplate* t = vorla::win::Templates().Find(templateId);
    if (t == nullptr) {
        return;
    }
    for (const auto& c : t->controls) {
        // Statics numbered below the base are not row labels, and the dialog has to add them
        // itself.
        if (c.kind != "static" || c.id < kRowLabelBase) {
            continue;
        }
        // The label's number leads back to its field: static 26480 belongs to field 6480 and
        // appears on that field's screen. A label whose number matches no field is shown on every
        // screen.
        const SbnField* f = FindField(fields, c.id - kRowLabelBase);
        dialog.AddStatic(c.id);
        dialog.SetControlScreenRaw(c.id, f != nullptr ? f->screen : kScreenEveryScreen);
    }
}

bool IsFieldChange(const SbnField& field, int code) {
    namespace notify = vorla::win::notify;
    return field.kind == FieldKind::Code ? code == notify::ComboSelChange : code == notify::EditChange;
}

// The leading blank lets callers append several attributes straight after a tag name.
std::string Attribute(std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=\"" + EscapeValue(value) + "\"";
}

namespace {

std::string ArrivalElement(std::string_view value) { return "<idArrivo>" + EscapeValue(value) + "</idArrivo>"; }

}  // namespace

// Checks each group by itself, so all groups empty passes, and so does more than one group filled.
// Choosing the link to send is left to the linkKind given to WriteArrivalLink.
bool IsArrivalLinkComplete(const FieldAccess& a, std::span<const SbnField> fields, const ArrivalLinkIds& ids) {
    // A code field is asked through IsCodeFilled and the others by their text; an id without a row
    // in the table is treated as text.
    auto has = [&](int id) {
        const SbnField* f = FindField(fields, id);
        return f != nullptr && f->kind == FieldKind::Code ? a.IsCodeFilled(id) : !a.Text(id, 100).empty();
    };
    if (has(ids.docId) != has(ids.docType)) return false;
    if (has(ids.titId) != has(ids.titType)) return false;
    // The subtype is optional, but it needs both the identifier and the link type beside it.
    if (has(ids.titSub) && !(has(ids.titId) && has(ids.titType))) return false;
    const bool autKey = has(ids.autLinkType) && has(ids.autType);
    // With an identifier both the link type and the authority type are required, and without one
    // neither may be set. An identifier with just a link type fails, and so does a link type
    // alone.
    if (has(ids.autId) ? !autKey : (has(ids.autLinkType) || has(ids.autType))) return false;
    if ((has(ids.autResp) || has(ids.autRelator)) && !(has(ids.autId) && autKey)) return false;
    return true;
}

// Does not check that the fields are filled, so IsArrivalLinkComplete should have passed first. A
// linkKind other than 1, 2 or 3 writes an empty ArrivoLegame and no summary item.
void WriteArrivalLink(SbnRequestWriter& w, const FieldAccess& a, const ArrivalLinkIds& ids, int linkKind) {
    // Identifiers are trimmed and put in upper case for both the request and the summary; the
    // relator code below is trimmed but keeps its case.
    auto id = [&](int field) {
        std::string v = a.Trimmed(field);
        UppercaseInPlace(v);
        return v;
    };
    w.Append("<ArrivoLegame>");
    if (linkKind == 1) {
        const std::string v = id(ids.docId), type = a.Code(ids.docType);
        w.Append("<LegameDoc" + Attribute("tipoLegame", type) + ">" + ArrivalElement(v) + "</LegameDoc>");
        w.AddSummaryItem("LegameDoc+tipoLegame=" + type + "+idArrivo=" + v);
    } else if (linkKind == 2) {
        const std::string v = id(ids.titId), type = a.Code(ids.titType), sub = a.Code(ids.titSub);
        std::string tag = "<LegameTitAccesso" + Attribute("tipoLegame", type);
        // An empty subtype leaves out the attribute here and the +sotto= part of the summary
        // below.
        if (!sub.empty()) tag += Attribute("sottoTipoLegame", sub);
        w.Append(tag + ">" + ArrivalElement(v) + "</LegameTitAccesso>");
        w.AddSummaryItem("LegameTit+tipoLegame=" + type + (sub.empty() ? "" : "+sotto=" + sub) + "+idArrivo=" + v);
    } else if (linkKind == 3) {
        const std::string v = id(ids.autId), type = a.Code(ids.autType), link = a.Code(ids.autLinkType);
        const std::string resp = a.Code(ids.autResp), relator = a.Trimmed(ids.autRelator);
        // The tag and the summary grow side by side, so an optional part must be added to both.
        // Values are escaped in the tag and stay plain in the summary.
        std::string tag = "<LegameElementoAut" + Attribute("tipoAuthority", type) + Attribute("tipoLegame", link);
        std::string summary = "LegameAut+tipoAut=" + type + "+tipoLegame=" + link;
        if (!resp.empty()) {
            tag += Attribute("tipoRespons", resp);
            summary += "+tipoRespons=" + resp;
        }
        if (!relator.empty()) {
            tag += Attribute("relatorCode", relator);
            summary += "+relatorCode=" + relator;
        }
        w.Append(tag + ">" + ArrivalElement(v) + "</LegameElementoAut>");
        w.AddSummaryItem(summary + "+idArrivo=" + v);
    }
    w.Append("</ArrivoLegame>");
}

}  // namespace vorla::sbn
