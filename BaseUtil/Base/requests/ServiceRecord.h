#pragma once
// The fixed-width request and reply record of one service: the 2255-byte
// header, the service's fields, and the wire image they are packed into.
//
// A service record derives from Record<itself> and declares its service code,
// the wire length its service states, and its body fields:
//
//   struct C0188Record : Record<C0188Record> {
//       static constexpr std::string_view kServiceCode = "C0188";
//       static constexpr int kWireLength = 2305;
//       std::string serverVersion;
//       static constexpr auto Fields() { return FieldList(Text("server version", 50,
//       &C0188Record::serverVersion)); }
//   };
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "requests/RecordLayout.h"

namespace vorla::requests {

struct ServiceRecordHeader {
    std::string serviceCode;
    std::string subFunction;
    std::string libraryCode;
    std::string language;
    std::string staffUser;
    std::string staffPassword;
    long returnStatus = 0;
    long errorNumber = 0;
    std::string flag;
    std::string errorText;
    std::string extraText;

    static constexpr auto Fields() {
        return FieldList(Text("service code", 10, &ServiceRecordHeader::serviceCode),
                         Text("sub-function", 10, &ServiceRecordHeader::subFunction),
                         Text("library code", 5, &ServiceRecordHeader::libraryCode),
                         Text("interface language", 3, &ServiceRecordHeader::language),
                         Text("staff user", 10, &ServiceRecordHeader::staffUser),
                         Text("staff password", 10, &ServiceRecordHeader::staffPassword),
                         Number("return status", 2, &ServiceRecordHeader::returnStatus),
                         Number("error number", 4, &ServiceRecordHeader::errorNumber),
                         Text("flag", 1, &ServiceRecordHeader::flag),
                         Text("error text", 200, &ServiceRecordHeader::errorText),
                         Text("extra text", 2000, &ServiceRecordHeader::extraText));
    }
};

inline constexpr int kHeaderLength = LayoutWidth<ServiceRecordHeader>();
static_assert(kHeaderLength == 2255);
// Offset of the staff password in every image (saved records mask it).
inline constexpr int kStaffPasswordOffset = 38;
inline constexpr int kStaffPasswordWidth = 10;

class ServiceRecord {
  public:
    virtual ~ServiceRecord();
    ServiceRecord(const ServiceRecord&) = delete;
    ServiceRecord& operator=(const ServiceRecord&) = delete;

    ServiceRecordHeader header;

    // Typed fields to wire image, and back; header included.
    virtual void Pack() = 0;
    virtual void Unpack() = 0;
    // Widths of the declared fields in wire order: the header's eleven, the
    // body's (a group's fields once), a terminating 0.
    virtual std::vector<int> FieldWidthTable() const = 0;
    // Every declared field with its wire offset.
    virtual std::vector<FieldInfo> Describe() const = 0;
    // The first body field whose number does not fit its width (it would go
    // out cut to its first digits); empty when the record can be sent.
    virtual std::string_view BodyMisfit() const = 0;
    // Body fields that hold secrets (passwords, verification texts): a saved
    // image masks them like the staff password. A record lists them in a
    // static Secrets() returning std::vector<FieldPlace>.
    virtual std::vector<FieldPlace> SecretPlaces() const = 0;

    std::string_view ServiceCode() const { return serviceCode_; }
    int WireLength() const { return wireLength_; }
    const std::string& Image() const {
        if (image_.empty())
            MakeImage();
        return image_;
    }

    // The canonical empty form: image blanked, unpacked (texts empty, numbers
    // 0), packed again, and the service code written.
    void Clear();
    // Clear, and the image of its own given back: the record holds its type's empty
    // image as shared runs again until its next pack or read (a request kept for the
    // program's life whose reply has been read out).
    void ReleaseImage();
    // Whether the record holds an image of its own (not only its type's empty runs).
    bool HoldsImage() const { return !image_.empty(); }
    // Puts `bytes` into the image: a shorter text leaves the rest blank, a
    // longer one is cut to the wire length. Does not unpack.
    void SetImage(std::string_view bytes);
    // Wire offset of a declared field by name ("file count", "packages.path"); -1 when none.
    int OffsetOf(std::string_view name) const;

    // The runs of bytes of a type's canonical empty image (see Clear).
    struct ByteRun {
        char byte;
        std::uint32_t length;
    };

  protected:
    ServiceRecord(std::string_view serviceCode, int wireLength);
    char* ImageData() {
        if (image_.empty())
            MakeImage();
        return image_.data();
    }
    // Typed fields to `image`, and back (the wire length long); header included.
    virtual void PackImage(char* image) = 0;
    virtual void UnpackImage(const char* image) = 0;

  private:
    // Writes the image a record holds before its first use: its type's empty
    // image after a clear, blanks before.
    void MakeImage() const;

    std::string serviceCode_;
    int wireLength_ = 0;
    // Made at first use: a record that is only cleared (a screen's request
    // that has not sent yet) holds its type's empty image as shared runs, not
    // tens of kilobytes of its own.
    mutable std::string image_;
    std::shared_ptr<const std::vector<ByteRun>> emptyRuns_;
};

// Records known to the running program, with the wire length each one's
// service states, so one test can check them all.
struct RecordRegistration {
    std::string typeName;
    std::string serviceCode;
    int statedLength = 0;
    int declaredLength = 0;  // what the field list adds up to
    // Makes one in its canonical empty form, so tools can walk every record.
    std::unique_ptr<ServiceRecord> (*make)() = nullptr;
};
class RecordRegistry {
  public:
    static bool Add(RecordRegistration entry);
    static const std::vector<RecordRegistration>& All();
};

namespace record_detail {
template <class T>
constexpr std::string_view TypeName() {
    std::string_view f = __PRETTY_FUNCTION__;
    const auto start = f.find("T = ") + 4;
    auto end = f.find_first_of(";]", start);
    auto name = f.substr(start, end - start);
    const auto colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}
}  // namespace record_detail

template <class Derived>
class Record : public ServiceRecord {
  public:
    static constexpr int BodyLength() { return LayoutWidth<Derived>(); }
    static constexpr int DeclaredLength() { return kHeaderLength + BodyLength(); }

    void Pack() override { PackImage(ImageData()); }
    void Unpack() override { UnpackImage(ImageData()); }
    std::vector<int> FieldWidthTable() const override {
        std::vector<int> widths;
        AppendLayoutWidths<ServiceRecordHeader>(widths);
        AppendLayoutWidths<Derived>(widths);
        widths.push_back(0);
        return widths;
    }
    std::vector<FieldInfo> Describe() const override {
        auto fields = DescribeLayout<ServiceRecordHeader>();
        auto body = DescribeLayout<Derived>(kHeaderLength);
        fields.insert(fields.end(), body.begin(), body.end());
        return fields;
    }
    std::string_view BodyMisfit() const override { return FirstMisfit(static_cast<const Derived&>(*this)); }
    std::vector<FieldPlace> SecretPlaces() const override {
        if constexpr (requires { Derived::Secrets(); })
            return Derived::Secrets();
        else
            return {};
    }

    // Wire offset of a body member and its width (see PlaceOf).
    template <class M>
    static constexpr FieldPlace Place(M Derived::*member) {
        FieldPlace place = PlaceOf<Derived>(member);
        if (place.offset >= 0)
            place.offset += kHeaderLength;
        return place;
    }
    // Copies the body fields of `from` into this record as they would go on
    // the wire (header untouched): a form's own copy of a record it loaded
    // becomes what the request sends.
    void TakeBody(const Derived& from) {
        std::string body(static_cast<std::size_t>(BodyLength()), ' ');
        PackLayout(from, body.data());
        UnpackLayout(Self(), body.data());
    }

  protected:
    Record() : ServiceRecord(Derived::kServiceCode, DeclaredLength()) { (void)registered_; }
    void PackImage(char* image) override {
        PackLayout(header, image);
        PackLayout(Self(), image + kHeaderLength);
    }
    void UnpackImage(const char* image) override {
        UnpackLayout(header, image);
        UnpackLayout(Self(), image + kHeaderLength);
    }

  private:
    Derived& Self() { return static_cast<Derived&>(*this); }

    static std::unique_ptr<ServiceRecord> MakeEmpty() {
        auto record = std::make_unique<Derived>();
        record->Clear();
        return record;
    }

    static inline const bool registered_ =
        RecordRegistry::Add({std::string(record_detail::TypeName<Derived>()),
                             std::string(Derived::kServiceCode), Derived::kWireLength, DeclaredLength(),
                             &Record::MakeEmpty});
};

// A record ready for use: constructed and in its canonical empty form.
template <class R>
std::unique_ptr<R> MakeRecord() {
    auto record = std::make_unique<R>();
    record->Clear();
    return record;
}

}  // namespace vorla::requests
