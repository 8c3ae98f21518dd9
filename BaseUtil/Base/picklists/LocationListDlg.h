#pragma once
// The items of a library in shelf-location order from a location the staff user types,
// optionally of one location type; the caller gets the chosen item's location and barcode.
// User-interface thread only.
#include <memory>
#include <string>

#include "forms/ABaseDialog.h"
#include "picklists/KeyPagedList.h"

class AListBox;

inline constexpr int kLocationListTemplate = 3070;
inline constexpr int kLocationLabel = 6222;
inline constexpr int kLocationStart = 6045;
inline constexpr int kLocationType = 6569;
inline constexpr int kLocationList = 6067;
inline constexpr int kLocationSelect = 6093;
inline constexpr std::size_t kLocationStartKey = 80;

// The columns of a location line's text.
struct LocationLine {
    std::string documentNumber;  // 1-9
    std::string itemSequence;    // 10-15
    std::string barcode;         // 16-45
    std::string locationType;    // 46
    std::string location;        // 47-126
};
LocationLine ParseLocationLine(std::string_view text);

// The start key: the type letter (a blank without one) and the location, cut to 80 bytes
// at a whole character.
std::string LocationStartKey(std::string_view type, std::string_view location);

class LocationListDlg : public ABaseDialog {
  public:
    LocationListDlg(vorla::win::Window* parent, std::string_view library, char kind, std::string_view start,
                    std::string_view type, std::string* location, std::string* barcode, int& failure);
    ~LocationListDlg() override;

    AListBox& List();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    vorla::requests::RequestResult Start(const std::string& key);
    void Fill();
    void OnStart();
    void OnSelect();
    void OnMoreAfter();

    std::string library_;
    std::string kind_;
    std::string start_;
    std::string type_;
    std::string* location_;
    std::string* barcode_;
    std::unique_ptr<picklists::KeyPagedList> paging_;
};

// 1 with the buffers filled, 2 on Cancel or when the first page failed.
int RunLocationListDlg(vorla::win::Window* parent, std::string_view library, char kind, std::string_view start,
                       std::string_view type, std::string* location, std::string* barcode);
