#pragma once
// A record editor over a record of library LIB01 with a small codes table
// (008 without subfields, 500 edited through its form), driven without a
// window unless a test makes one.
#include <gtest/gtest.h>

#include <string>

#include "catalog/editor/CatalogDocument.h"
#include "catalog/editor/CatalogTables.h"
#include "catalog/editor/CodePoints.h"
#include "catalog/editor/EditorWorkspace.h"
#include "catalog/recedit/RecordEditor.h"
#include "platform/win/Application.h"
#include "tests/catalog/editor/CatalogFixture.h"

namespace vorla::catalog::test {

// Opens the base's protected parts to the tests.
class TestEditor : public RecordEditor {
  public:
    using RecordEditor::Background;
    using RecordEditor::CellColours;
    using RecordEditor::DrawVisibleRows;
    int structureChanges = 0;
    std::string fixRun;
    int findNextCalls = 0, replaceCalls = 0;
    int FindNext() override { return ++findNextCalls, 0; }
    // Always finds again, as a replacement that holds the searched text would.
    int ReplaceOne() override { return ++replaceCalls, 1; }
    int RunFixRoutine(const std::string& name) override {
        fixRun = name;
        return 1;
    }

  protected:
    void OnStructureChanged(int) override { ++structureChanges; }
    void DrawRows(win::DrawContext& dc) override { DrawVisibleRows(dc); }
};

class RecordEditorFixture : public CatalogFixture {
  protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        session.TableFile("LIB01", "codes.eng",
                          Codes("008", 'N', 'Y') + Codes("245", 'N', 'N') + Codes("500", 'Y', 'N') +
                              Codes("650", 'N', 'N'));
        session.tables->LoadLibraryTables("LIB01", "eng");
        session.tables->MarkLoaded("LIB01");
        session.tables->SetCurrentLibrary("LIB01");
    }
    void TearDown() override {
        editor.reset();
        document.reset();
        CatalogFixture::TearDown();
    }
    static std::string Codes(const std::string& tag, char formOnly, char control) {
        std::string l = tag;
        l.resize(6, ' ');
        l += "N ";
        l += formOnly;
        l += ' ';
        l += control;
        l += " N Name";
        l.resize(30, ' ');
        return l + "L Description\n";
    }
    // A record from "tag5|text" lines (text in the file form, $$ codes).
    void MakeRecord(std::initializer_list<std::pair<const char*, const char*>> fields) {
        document = std::make_unique<CatalogDocument>(nullptr);
        for (const auto& [tag, text] : fields)
            document->InsertEntryParts(tag, U'L', text, document->EntryCount());
        editor = std::make_unique<TestEditor>();
        editor->SetDocument(document.get());
        editor->ComputeGrid();
        editor->LayoutAllEntries();
    }
    void Cursor(int entry, int column) {
        document->cursorEntry = document->anchorEntry = document->endEntry = entry;
        document->cursorColumn = document->anchorColumn = document->endColumn = column;
    }
    void Type(const std::string& keys) {
        for (unsigned char c : keys) editor->TypeInput(c);
    }
    std::u32string Text(int entry) const { return document->Entry(entry).text; }
    std::string Text8(int entry) const { return EncodeUtf8(document->Entry(entry).text); }
    // The record's entries as "tag|code|text" lines ("+" for a continuation).
    std::string Dump() const {
        std::string out;
        for (int i = 0; i < document->EntryCount(); ++i) {
            const DocumentEntry& e = document->Entry(i);
            out += (e.IsContinuation() ? std::string("+") : e.TagText()) + "|" +
                   EncodeUtf8(std::u32string(1, e.code)) + "|" + EncodeUtf8(e.text) + "\n";
        }
        return out;
    }

    std::unique_ptr<CatalogDocument> document;
    std::unique_ptr<TestEditor> editor;
};

}  // namespace vorla::catalog::test
