#pragma once
// The dialogs and panes the record editor's commands open but other parts of
// the cataloguing client bring: each is a named slot the part registers at
// start. An empty slot makes its command beep as refused and change nothing.
// Tests fill the slots with scripted answers.
// User-interface thread only.
#include <functional>
#include <string>
#include <vector>

#include "requests/DocumentBlock.h"

namespace vorla::catalog {

class RecordEditor;

// The tag help pane beside the editor, as the editor's commands use it.
class EditorExpandPane {
  public:
    virtual ~EditorExpandPane() = default;
    // 'A' everything, 'M' structure, 'T' cursor, 'H' after a send, 'W' write the page.
    virtual void NotifyDocument(char kind) = 0;
    virtual void ShowTagHelpTab() = 0;
    virtual void ShowHoldingsTab() = 0;
    virtual void ShowMessagesTab() = 0;
    // A preview of the record the server made (a file path).
    virtual void ShowPreview(const std::string& path) = 0;
};

// The union-catalogue dialog's answer (mode 1: the catalogue chosen).
struct RemoteRecordChoice {
    std::string code;
    bool similar = false;  // look for similar records first
};

struct EditorRunners {
    // CHANGE_LNG: the character-set dialog; the script character chosen, 0 on Cancel.
    std::function<char32_t(RecordEditor&)> characterSet;
    // SCAN_*, SUB_SCAN_*: the scan list of the current field (field) or subfield;
    // local: the record's own base. -1 nothing taken, 0 no change, 1 changed.
    std::function<int(RecordEditor&, bool field, bool local)> scanList;
    // OPEN_FORM: the workspace opens the field form of the current field; true when it did.
    std::function<bool(RecordEditor&)> fieldForm;
    // HANGUL_TRANSLATOR: the word (the selection, or the word at the cursor) and
    // the columns it starts and ends at; true on OK.
    std::function<bool(RecordEditor&, const std::u32string& word, int anchor, int end)> hangulTranslator;
    // FIX (mode 0) and FIX_NEW (mode 1): the fix routine chosen, empty on Cancel.
    std::function<std::string(RecordEditor&, int mode)> fixRoutine;
    // CHANGE_FMT: the document-format dialog; the format chosen, empty on Cancel.
    std::function<std::string(RecordEditor&)> documentFormat;
    // A record loaded without a format: the same dialog without Cancel; empty when
    // it was closed all the same.
    std::function<std::string(RecordEditor&)> loadFormat;
    // SEND: the send dialog; false on Cancel, else the level (negative: none).
    // Without it the record is sent without a level.
    std::function<bool(RecordEditor&, int& level)> sendOptions;
    // LOCATE: the locate list over the record's block; true on OK with the base
    // and numbers of the records found.
    std::function<bool(RecordEditor&, const requests::DocumentBlock&, const std::string& locateFile,
                       std::string& base, std::vector<long>& numbers)>
        locate;
    // EXPAND_TEMPLATE without a configured template: the template listing for the
    // base; the full path of the template chosen where it lies, empty on Cancel.
    std::function<std::string(RecordEditor&, const std::string& base)> templateListing;
    // The union-catalogue dialog: mode 1 chooses the catalogue (answer: the
    // number and text of an automatic insert, or none), mode 2 confirms the
    // union catalogue's answer. False on Cancel.
    std::function<bool(RecordEditor&, int mode, long number, const std::string& text, RemoteRecordChoice&)>
        remoteRecord;
    // The similar-records dialog over a checked "SIMILAR_RECORDS" text: 1 OK with
    // the chosen record's text, 10 insert regardless, anything else Cancel.
    std::function<int(RecordEditor&, const std::string& text, std::string& chosen)> similarRecords;
    // The CALIS upload (mode 1 add, 2 update): 1 OK, with the CALIS record id of an add.
    std::function<int(RecordEditor&, int mode, std::string& calisId)> calisUpload;
    // SHOW_LOW: the local-owner dialog of a record.
    std::function<void(RecordEditor&, const std::string& base, long number)> localOwner;
    // SHOW_CATALOGER: the cataloguer information of the record.
    std::function<void(RecordEditor&)> catalogerInfo;
    // SHOW_REC_HISTORY: the record-history dialog.
    std::function<void(RecordEditor&, const std::string& base, long number)> recordHistory;
    // PRINT: the print-format dialog; the format chosen, empty on Cancel.
    std::function<std::string(RecordEditor&)> printFormat;
    // DUPLICATE: the library choice over the offered codes; the code, empty on Cancel.
    std::function<std::string(RecordEditor&, const std::vector<std::string>& libraries)> libraryChoice;

    // Filled by this library (tests may replace them):
    // URL: the client's browser dialog at an address; true on OK with the address it ended on.
    std::function<bool(RecordEditor&, std::string& address)> browserDialog;
    // The RDA toolkit: the outside browser at an address (messages show `shown`, the
    // password masked); true when it started.
    std::function<bool(RecordEditor&, const std::string& address, const std::string& shown)> outsideBrowser;
    // OPAC: the search tab shows a record of a base.
    std::function<bool(RecordEditor&, const std::string& base, long number)> opac;
    // MUREK (serials false) and SERIAL (true): the record handed to the acquisitions client.
    std::function<int(RecordEditor&, const std::string& base, long number, bool serials)> murek;
    // DOC_TRIGGERS: the trigger list of the record.
    std::function<void(RecordEditor&, const std::string& base, long number)> documentTriggers;
    // The expand pane beside the editor, absent allowed.
    std::function<EditorExpandPane*(RecordEditor&)> expandPane;
};

// The process's slots.
EditorRunners& GetEditorRunners();

}  // namespace vorla::catalog
