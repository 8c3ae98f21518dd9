#pragma once
// The circulation frame with the patron records registered and a current patron, and
// the steps the patron form tests share: clicks, typed texts, replies by record.
#include <cstdio>
#include <string>

#include "PelvoFrameFixture.h"
#include "forms/ABaseFormView.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/PatronRecords.h"
#include "platform/win/Message.h"

using vorla::pelvo::C0463Record;

class PatronFixture : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        vorla::pelvo::RegisterPelvoProgram();
        vorla::pelvo::RegisterPatronRecords();
        ASSERT_TRUE(StartFrame());
        Context().libraryCode = "LIB01";
        Context().patronId = "P0001";
        // The patron reloads after a change.
        Reply<C0463Record>("", [](C0463Record& r) {
            r.patronId = "P0001";
            r.displayText = "Smith, Ann";
            r.email = "ann@example.org";
        });
    }
    static vorla::pelvo::CirculationContext& Context() { return *vorla::pelvo::GetCirculationContext(); }

    static void Click(vorla::win::Window& form, int id) {
        form.Send(vorla::win::msg::Command, vorla::win::MakeWParam(id, vorla::win::notify::Clicked), 0);
    }
    // Types a text as staff would: the control's text, then its change notice.
    static void Type(vorla::win::Window& form, int id, const std::string& text) {
        vorla::win::Window* w = form.Child(id);
        ASSERT_NE(w, nullptr) << id;
        w->SetText(text);
        form.Send(vorla::win::msg::Command, vorla::win::MakeWParam(id, vorla::win::notify::EditChange), 0);
        form.Send(vorla::win::msg::ValueChanged, static_cast<vorla::win::WParam>(id), 0);
    }
    static std::string Shown(vorla::win::Window& form, int id) {
        vorla::win::Window* w = form.Child(id);
        return w != nullptr ? w->Text() : std::string("<none>");
    }
    static bool Enabled(vorla::win::Window& form, int id) {
        vorla::win::Window* w = form.Child(id);
        return w != nullptr && w->IsEnabled();
    }
    // A list line as the server sends it: one shown column, then the line's key.
    static std::string Line(const std::string& shown, const std::string& key) {
        char head[16];
        std::snprintf(head, sizeof head, "%04zu070L00000", shown.size() + 13);
        return "001L" + std::string(head) + shown + key;
    }
    void NameFormat(const std::string& value) {
        Reply<vorla::requests::C0151Record>("", [value](vorla::requests::C0151Record& r) {
            r.variableName = "TAB100-PATRON-NAME-FORMAT";
            r.value = value;
        });
    }
};
