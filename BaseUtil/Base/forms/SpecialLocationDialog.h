#pragma once
// Composes a special shelf location from two coded parts: "$", the location group (up
// to 8 characters), "/", and the location (up to 56 characters). The parts are not
// checked: empty fields give "$/". User-interface thread only.
#include <string>
#include <string_view>

#include "forms/AScreenDialog.h"

inline constexpr int kSpecialLocationTemplate = 3084;

class SpecialLocationDialog : public AScreenDialog {
public:
    // The filter and the library code are those of the two code lists.
    SpecialLocationDialog(vorla::win::Window* parent, std::string_view libraryCode, std::string_view filter,
                          std::string& output);
    ~SpecialLocationDialog() override;

    const std::string& LibraryCode() const { return libraryCode_; }
    const std::string& Filter() const { return filter_; }

protected:
    void OnOK() override;

private:
    std::string libraryCode_;
    std::string filter_;
    std::string& output_;
};
