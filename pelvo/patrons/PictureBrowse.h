#pragma once
// A picture file for the patron, chosen from the disk and previewed. The dialog only
// hands back the chosen path and its answer; the global record form uploads it.
// User-interface thread only.
#include <string>

#include "forms/ABaseDialog.h"

namespace vorla::pelvo {

class PictureBrowse : public ABaseDialog {
  public:
    static constexpr int kTemplate = 5083;
    static constexpr int kBrowse = 7487;
    static constexpr int kDeleteButton = 6609;
    static constexpr int kPreview = 7391;
    // Answers of DoModal.
    static constexpr int kChosen = 1;
    static constexpr int kCancelled = 2;
    static constexpr int kDelete = 20;

    explicit PictureBrowse(vorla::win::Window* parent);

    const std::string& GetPath() const { return path_; }
    const std::string& PictureDirectory() const { return directory_; }

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void OnBrowse();
    void OnDelete();

    std::string path_;
    std::string directory_;
};

}  // namespace vorla::pelvo
