#pragma once
// A brief document with its first item, made on the server without the cataloguing
// client (item mode, the desk's new-item command), or a course document (course mode,
// the course-reserve forms). The server hands out the form (C0402 GET or GET-CRS) with
// up to ten document fields; the dialog shows them beside an item screen and, in course
// mode, a course screen, writes the whole record back in one request, shows the server's
// confirmation and, once it is accepted, writes the new item to its RFID tag. Item
// values can be saved as the defaults of every new form: itemdef.dmp, and crsdocdef.dmp
// in course mode (coursedef.dmp is the course form's own).
// User-interface thread only.
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "forms/AScreenDialog.h"

namespace vorla::devices {
class RfidMediaReader;
}

namespace vorla::pelvo {

class CatalogDocDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5087;
    static constexpr int kRows = 10;
    static constexpr std::array<int, kRows> kLabels{6098, 6122, 6142, 6029, 6177,
                                                    6190, 6204, 6216, 6229, 6241};
    static constexpr std::array<int, kRows> kCodes{6504, 6517, 6522, 6525, 6528,
                                                   6531, 6533, 6535, 6537, 6539};
    static constexpr std::array<int, kRows> kSubfields{6374, 6037, 6085, 6406, 6178,
                                                       6217, 6273, 6297, 6335, 6362};
    static constexpr std::array<int, kRows> kValues{6595, 6633, 6483, 6488, 6705,
                                                    6724, 6743, 6761, 6779, 6794};
    static constexpr int kOpenDate = 6820, kSequence = 6869, kBarcode = 6014, kSubLibrary = 6889;
    static constexpr int kCollection = 6018, kLocation = 6027, kDescription = 6035, kMaterial = 6007;
    static constexpr int kItemStatus = 6879, kLocationType = 6023, kLocationType2 = 6858, kLocation2 = 6846;
    static constexpr int kProcessStatus = 6979, kOpacNote = 6039, kInternalNote = 6042,
                         kCirculationNote = 6045;
    static constexpr int kCopyNumber = 6019;
    static constexpr int kCopyright = 6838, kProvider = 6601, kFeeType = 6837, kCost = 6603, kUrl = 6571;
    static constexpr std::array<int, 4> kNotes{6594, 6596, 6637, 6597};
    static constexpr int kStatusLine = 6486, kSaveDefaults = 6040;

    // Mode 1: course documents; any other: an item. `failed` gets the status of a refused
    // form (shown on the parent); the dialog is then not to be run.
    CatalogDocDlg(vorla::win::Window* parent, int mode, const std::string& libraryKey, int& failed);
    ~CatalogDocDlg() override;

    void SetOuts(long* documentNumber, std::string* barcode) {
        documentOut_ = documentNumber;
        barcodeOut_ = barcode;
    }
    const std::array<std::string, 4>& Notes() const { return notes_; }
    bool CourseMode() const { return mode_ == 1; }
    // The rows the form shows (the server's count, at most ten).
    int RowCount() const { return rows_; }

    void OnWrite();
    void SaveDefaults();
    void OnSubLibraryChanged();

  protected:
    static const vorla::win::MessageMap& ClassMessageMap();
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, vorla::win::WindowHandle control, vorla::win::LResult& result) override;
    void OnOK() override { OnWrite(); }
    void OnCancel() override;
    void ShowHelpTopic() override;

  private:
    void ShowItemScreen();
    void ReadItemScreen();
    void ReadDocumentRows();
    void ReadCourseScreen();
    std::string Text(int id) const;
    void SetText(int id, const std::string& text);

    int mode_;
    std::string library_;
    std::string libraryKey_;
    int rows_ = 0;
    long* documentOut_ = nullptr;
    std::string* barcodeOut_ = nullptr;
    std::array<std::string, 4> notes_{};
    std::unique_ptr<devices::RfidMediaReader> rfid_;
};

// The server's confirmation: its reply lines and, for an item, barcode, document
// number and sequence; the course layout shows the lines alone.
class ItemFormConfirmDlg : public AScreenDialog {
  public:
    static constexpr int kTemplate = 5021;
    static constexpr int kItemLines = 6509, kCourseLines = 6510, kBarcode = 6607, kDocument = 6639;
    static constexpr int kSequence = 6669, kBarcodeLabel = 6109, kDocumentLabel = 6130;

    ItemFormConfirmDlg(vorla::win::Window* parent, bool courseLayout);

  protected:
    bool OnInitDialog() override;

  private:
    bool courseLayout_;
};

// The saved defaults of a mode: tab/itemdef.dmp, or tab/crsdocdef.dmp for course
// documents, under the profile's program directory (empty when there is none).
std::filesystem::path ItemDefaultsPath(int mode);
// An older course-document defaults file kept as coursedef.dmp (one whole C0402 image)
// moves to crsdocdef.dmp unless that exists; the course form's own coursedef.dmp, of
// another length, stays. Both forms call this before they read their defaults.
void CarryOverCourseDocDefaults();

// 1 when a document was created and its confirmation accepted, 2 otherwise. The outs
// that are given take the document number (the first one in course mode), the barcode
// and the four course notes.
int RunCatalogDocDlg(vorla::win::Window* parent, long* documentNumber, std::string* barcode, int mode,
                     std::array<std::string, 4>* notes = nullptr);

// The desk's new-item command.
void RegisterCatalogDocCommand();

}  // namespace vorla::pelvo
