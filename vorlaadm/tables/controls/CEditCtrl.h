#pragma once
// The text of a table without column descriptions: a multi-line edit whose every change
// marks the table changed, and that writes the table back through the table files' save
// road (title line, "!" header lines, then the edited lines). User-interface thread only.
#include <string>
#include <vector>

#include "platform/win/Controls.h"
#include "vorlaadm/tables/controls/TableFileSave.h"

namespace vorlaadm::tables {

class CEditCtrl : public vorla::win::Edit {
  public:
    static constexpr int kId = 6217;
    SaveResult SaveToFile(const std::string& path, const std::string& titleLine,
                          const std::vector<std::string>& headerLines) const;

    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    bool OnChanged();
};

}  // namespace vorlaadm::tables
