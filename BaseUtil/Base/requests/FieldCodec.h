#pragma once
// Converters between typed record fields and the fixed-width wire image.
// Every routine works on exactly `width` bytes at `field`; none reads or
// writes outside them, whatever the field holds.
#include <string>
#include <string_view>

namespace vorla::requests {

class FieldCodec {
  public:
    // Wire to typed field.
    static std::string UnpackText(const char* field, int width);  // trailing blanks and tabs cut
    static std::string UnpackRaw(const char* field, int width);   // bytes as they stand
    // The same into an existing string, reusing its storage (records unpack
    // every reply into the same fields).
    static void UnpackTextTo(std::string& out, const char* field, int width);
    static void UnpackRawTo(std::string& out, const char* field, int width);
    static long UnpackLong(const char* field, int width);         // as atol reads it
    static double UnpackMoney(const char* field, int width);      // hundredths; 0 unless all digits
    static double UnpackDouble(const char* field, int width);     // 0 unless all digits

    // Typed field to wire.
    static void PackText(char* field, std::string_view text, int width);
    static void PackExact(char* field, std::string_view text, int width);
    static void PackLong(char* field, long value, int width);
    static void PackMoney(char* field, double amount, int width);
    static void PackDouble(char* field, double value, int width);
    static void PackBlanks(char* field, int width);

    // True when the value is written whole: PackLong, PackMoney and
    // PackDouble keep only the first `width` characters of a longer text.
    // A negative amount never fits a money field, which has no sign.
    static bool FitsLong(long value, int width);
    static bool FitsMoney(double amount, int width);
    static bool FitsDouble(double value, int width);

    // Length of the field without its trailing blanks and tabs.
    static int TrimRight(const char* field, int width);
};

}  // namespace vorla::requests
