/*
 * Builds a frame window, a document and one of the two editors inside it, and takes them down
 * after the test. A test calls Open, which makes all three afresh, then Place to set the cursor
 * and the focus; it then sends input and reads the result from the document or through Text8. The
 * view works on the document by raw pointer, so the two are replaced together.
 */
#pragma once
// One of the two concrete record editors (edit controls or drawn text) shown
// in a window over a record, driven by the layer's test input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalog/recedit/RecordEditorNew.h"
#include "catalog/recedit/RecordEditorOld.h"
#include "forms/BidiText.h"
#include "platform/win/Application.h"
#include "platform/win/Keyboard.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "tests/catalog/recedit/RecordEditorFixture.h"

namespace vorla::catalog::test {

class ConcreteEditorFixture : public RecordEditorFixture {
  protected:
    void SetUp() override {
        RecordEditorFixture::SetUp();
        ASSERT_TRUE(LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR}));
    }
    void TearDown() override {
        win::ActivateKeyboardLayout(win::layout::English);
        // The key states are set outside this object, so a modifier left down would reach the next
        // test.
        for (unsigned key : {win::vk::Shift, win::vk::Control, win::vk::LShift, win::vk::RShift, win::vk::LControl,
                             win::vk::RControl, win::vk::RMenu})
            win::SetKeyState(key, false, false);
        if (view && view->IsWindow())
            view->Destroy();
        view.reset();
        frame.Destroy();
        UnloadBidiLibrary();
        RecordEditorFixture::TearDown();
    }
    // Shows a record ("tag5", "$$a text" lines) in the chosen editor.
    void Open(bool edits, std::initializer_list<std::pair<const char*, const char*>> fields, int width = 900,
              int height = 400, bool rtl = false) {
        // The old view goes before its parent frame, and before the document it points to is
        // replaced.
        if (view && view->IsWindow())
            view->Destroy();
        view.reset();
        if (frame.IsWindow())
            frame.Destroy();
        document = std::make_unique<CatalogDocument>(nullptr);
        document->ChangeBase("LIB01");
        // The count is read anew for each field, because one with two subfields adds two entries.
        for (const auto& [tag, text] : fields) document->InsertEntryParts(tag, U'L', text, document->EntryCount());
        if (edits)
            view = std::make_unique<RecordEditorNew>();
        else
            view = std::make_unique<RecordEditorOld>();
        view->MutableSettings().tabCompletion = false;
        view->SetRightToLeft(rtl);
        // A failed ASSERT leaves only Open; the calling test runs on.
        ASSERT_TRUE(frame.Create("generic", "Record", win::style::Popup | win::style::Visible, {0, 0, width, height},
                                 nullptr, 0));
        ASSERT_TRUE(view->CreateView(frame, 1, {0, 0, width, height}));
        view->SetDocument(document.get());
        ASSERT_EQ(view->ShowLoadedDocument(), 1);
    }
    // Null when the other editor is open.
    RecordEditorNew* New() const { return dynamic_cast<RecordEditorNew*>(view.get()); }
    RecordEditorOld* Old() const { return dynamic_cast<RecordEditorOld*>(view.get()); }
    void Place(int entry, int column) {
        Cursor(entry, column);
        view->FocusPreferred();
    }
    std::string Text8(int entry) const { return EncodeUtf8(document->Entry(entry).text); }

    win::Window frame;
    std::unique_ptr<RecordEditor> view;
};

}  // namespace vorla::catalog::test
