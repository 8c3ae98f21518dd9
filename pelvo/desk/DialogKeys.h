#pragma once
// The keys a circulation dialog binds in the process-wide accelerator table
// while it exists: bound (and the table rebuilt) when it is constructed, and
// taken out again when it is destroyed, so that opening the dialog any number
// of times leaves the table as it was. UI thread only.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "commands/AccelTable.h"

namespace vorla::pelvo {

class DialogKeys {
  public:
    struct Binding {
        int command;
        std::string_view name;
        std::string_view defaultDefinition;
    };

    explicit DialogKeys(std::initializer_list<Binding> bindings);
    ~DialogKeys();
    DialogKeys(const DialogKeys&) = delete;
    DialogKeys& operator=(const DialogKeys&) = delete;

  private:
    AccelTable* table_ = nullptr;
    std::vector<AccelEntry> added_;
};

}  // namespace vorla::pelvo
