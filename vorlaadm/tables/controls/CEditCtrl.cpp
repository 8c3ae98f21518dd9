/*
 * Marks the surrounding table editor unsaved when the text changes, and hands the edited text with
 * its title and header lines to SaveTableFile, returning that call's result.
 */
#include "vorlaadm/tables/controls/CEditCtrl.h"

#include "vorlaadm/tables/controls/TableEditorHost.h"

using namespace vorla::win;

namespace vorlaadm::tables {

const MessageMap& CEditCtrl::ClassMessageMap() {
    static const MessageMap map{&Edit::ClassMessageMap(),
                                {
                                    MapReflect(notify::EditChange, &CEditCtrl::OnChanged),
                                }};
    return map;
}

bool CEditCtrl::OnChanged() {
    // The host is looked up from the parent window; without one the change goes unmarked.
    if (TableEditorHost* host = TableHostOf(Parent()))
        host->SetSaved(false);
    return false;  // the editor hears the change too
}

SaveResult CEditCtrl::SaveToFile(const std::string& path, const std::string& titleLine,
                                 const std::vector<std::string>& headerLines) const {
    return SaveTableFile(path, TextTableBytes(titleLine, headerLines, Text()));
}

}  // namespace vorlaadm::tables
