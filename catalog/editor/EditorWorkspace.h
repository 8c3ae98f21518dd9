#pragma once
// The open records of the cataloguing client: the workspace owns every open
// CatalogDocument in the order they were opened, opens records of the server
// into it, finds them again and closes them, asking before an unsent record
// goes. The editor panes it switches between come with the record editor; a
// shower hook shows an opened record until then.
// User-interface thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog/editor/CatalogDocument.h"
#include "shell/NavigateTree.h"

namespace vorla::catalog {

class EditorWorkspace : public TreePageSet {
  public:
    static constexpr int kMaxDocuments = 1024;

    explicit EditorWorkspace(const vorla::win::Window* owner = nullptr) : owner_(owner) {}
    ~EditorWorkspace() override;

    // A record of the server opened as a new document (kind 4): 1 opened, 0
    // failed (the document is closed again; the failure was shown).
    int OpenServerRecord(const std::string& db, long number);
    // 0 when not open; else the document, and 1 when its cataloguing check
    // gives 0, 2 when not and the record is sent, 3 when not and unsent.
    int FindOpenDocument(const std::string& db, long number, CatalogDocument*& document);
    CatalogDocument* FindDocument(const std::string& db, long number) const;
    bool IsFileOpen(const std::string& path) const;
    // 1 may close (a sent record, or an unsent one saved locally), 0 keep.
    int CanCloseDocument(CatalogDocument* document);
    void CloseDocument(CatalogDocument* document);
    void CloseAllDocuments();
    // 1 when an unsent record stays open (the program then stays open too).
    int ConfirmStayOpen();

    CatalogDocument* GetActiveDocument() const { return active_; }
    void SetActiveDocument(CatalogDocument* document) { active_ = document; }
    int DocumentCount() const { return static_cast<int>(documents_.size()); }
    CatalogDocument* Document(int index) const { return documents_[static_cast<std::size_t>(index)].get(); }

    // Shows an opened record (the record editor); without one nothing is shown.
    using DocumentShower = std::function<void(CatalogDocument&)>;
    static void SetDocumentShower(DocumentShower shower);

  private:
    const vorla::win::Window* owner_;
    std::vector<std::unique_ptr<CatalogDocument>> documents_;
    CatalogDocument* active_ = nullptr;
};

}  // namespace vorla::catalog
