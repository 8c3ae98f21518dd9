#pragma once
// The process's language list, English text table and font table, for tests that show
// windows: made from the tables the test copied into its session, installed for the
// life of the object and removed after. Header only: the tests that use it link the
// forms library themselves.
#include <memory>

#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"

namespace vorla::test {

struct TextTablesSession {
    TextTablesSession()
        : languages(std::make_unique<LanguageList>()),
          table(std::make_unique<vorla::TextTable>("eng")),
          fonts(std::make_unique<FontTable>(0)) {
        languages->Load();
        SetLanguageList(languages.get());
        vorla::SetTextTable(table.get());
        SetFontTable(fonts.get());
    }
    ~TextTablesSession() {
        SetFontTable(nullptr);
        vorla::SetTextTable(nullptr);
        SetLanguageList(nullptr);
    }
    TextTablesSession(const TextTablesSession&) = delete;
    TextTablesSession& operator=(const TextTablesSession&) = delete;

    std::unique_ptr<LanguageList> languages;
    std::unique_ptr<vorla::TextTable> table;
    std::unique_ptr<FontTable> fonts;
};

}  // namespace vorla::test
