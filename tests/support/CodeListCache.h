#pragma once
// Checks that the code lists of a form's expand edits are read from the server once and
// answered from the reply cache after that. `sentLists` counts the code-list requests
// sent so far; the edits are found among the form's children by id.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "forms/AExpandEdit.h"
#include "platform/win/Window.h"

namespace vorla::test {

inline void ExpectCodeListsReadOnce(const std::function<int()>& sentLists, vorla::win::Window& form,
                                    std::initializer_list<int> ids) {
    for (int id : ids) {
        auto* edit = dynamic_cast<AExpandEdit*>(form.Child(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->FetchEntry(0, false);
        const int once = sentLists();
        edit->FetchEntry(0, false);
        EXPECT_EQ(sentLists(), once) << id;
    }
}

}  // namespace vorla::test
