#pragma once
// What the two detail forms of a photocopy request share (the item's page and the
// patron's page): the request's fields as one table for one fill and one read-back,
// the load of its details (C0410) and of the request (C0422 GET or GET-HIST), and the
// update. Each form keeps its own copy of both records and the key its GET returned,
// so an update never sends what another form loaded since.
// User-interface thread only.
#include <memory>
#include <span>
#include <string>

#include "forms/ABaseFormView.h"
#include "pelvo/patrons/PatronFieldTable.h"
#include "pelvo/requests/PhotoRecords.h"
#include "shell/DeskPagePart.h"

namespace vorla::pelvo {

// The key of a photocopy request line: the document the copies come from and the
// request's sequence there (then, on the patron's lines, the item and the history
// key); the empty key is all zeros.
struct PhotoKey {
    long documentNumber = 0;
    long requestSequence = 0;
    long itemSequence = 0;
    long historyKey = 0;
    bool operator==(const PhotoKey&) const = default;
};

// The item list's line key (number, sequence); a short or missing line reads as zeros.
PhotoKey ParseItemPhotoKey(const char* line);
// The patron list's line key (number, sequence, item sequence, history key).
PhotoKey ParsePatronPhotoKey(const char* line);

using PhotoField = FieldRow<C0422Record>;

// The ids a photocopy detail form gives the shared behaviour.
struct PhotoFormIds {
    int tabs = 0;
    int screens = 1;
    int update = 0;
    int cancel = 2;
    int patronId = 0;     // C0410 patron id; 0 none
    int patronName = 0;   // C0410 patron name; 0 none
    int description = 0;  // C0410 description
    int pickup = 0;
    int codes[4] = {};  // pickup, charge, status, print status: blanks removed on read-back
    std::span<const int> labels;
};

class PhotoRequestForm : public ABaseFormView, public DeskPagePart {
  public:
    PhotoRequestForm(const char* name, int templateId, PhotoFormIds ids, std::span<const PhotoField> fields);

    void OnInitialUpdate() override;

    // 1 when the request is shown, 0 when the form was cleared.
    int ShowPhoto(const PhotoKey& key, bool history = false);
    void Clear();
    void OnUpdate();
    void OnCancel();

    bool Loaded() const { return loaded_; }
    bool History() const { return history_; }
    const PhotoKey& Key() const { return key_; }
    // The details and the request as this form loaded them.
    const C0410Record& Details() const { return *details_; }
    const C0422Record& Request() const { return *record_; }

  protected:
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    virtual void AfterShown() {}
    virtual void AfterCleared() {}
    virtual void AfterUpdate() = 0;
    virtual bool HasOwner() const = 0;
    const PhotoFormIds& Ids() const { return ids_; }
    void SetEditable(bool editable);

  private:
    bool Load();
    void Fill();

    PhotoFormIds ids_;
    std::span<const PhotoField> fields_;
    PhotoKey key_;
    long loadedNumber_ = 0, loadedSequence_ = 0;
    std::unique_ptr<C0410Record> details_;
    std::unique_ptr<C0422Record> record_;
    bool loaded_ = false;
    bool history_ = false;
};

// The request's texts as the detail forms' field tables reach them.
inline std::string& PhotoAuthor(C0422Record& r) { return r.texts.author; }
inline std::string& PhotoTitle(C0422Record& r) { return r.texts.title; }
inline std::string& PhotoPages(C0422Record& r) { return r.texts.pages; }
inline std::string& PhotoNote1(C0422Record& r) { return r.texts.note1; }
inline std::string& PhotoNote2(C0422Record& r) { return r.texts.note2; }

}  // namespace vorla::pelvo
