// The shared SBN request writer.
#include "sbn/SbnRequest.h"

#include <algorithm>
#include <cstring>

#include "forms/fields/FieldUtils.h"
#include "forms/fields/TextConversions.h"

namespace vorla::sbn {

std::string EnvelopeOpen(char sortCharacter, std::string_view tipoOutput) {
    std::string out = "<Cerca maxRighe=\"%d\" numPrimo=\"1\" tipoOrd=\"";
    out += sortCharacter;
    out += "\" tipoOutput=\"";
    out += tipoOutput;
    out += "\">";
    return out;
}

char SortCharacter(std::string_view code) {
    if (code.empty()) {
        return '1';
    }
    const char c = code.front();
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return alnum ? c : '1';
}

void SetEnvelopeSort(std::string& request, std::string_view code) {
    if (code.empty()) {
        return;
    }
    static constexpr std::string_view kAttribute = "tipoOrd=\"";
    const auto at = request.find(kAttribute);
    if (at != std::string::npos && at + kAttribute.size() < request.size()) {
        request[at + kAttribute.size()] = SortCharacter(code);
    }
}

void UppercaseInPlace(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
}

void RemoveHyphens(std::string& text) {
    text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
}

std::string CutWhole(std::string_view text, std::size_t limit) {
    return std::string(text.substr(0, Utf8WholeCharPrefix(text, limit)));
}

std::string ReadValue(std::string_view text, std::size_t limit) {
    std::string value = CutWhole(text, limit);
    TrimTrailingBlanks(value);
    return value;
}

std::string EscapeValue(std::string_view text, std::size_t limit) {
    // Through the wide form, as every text the client escapes, so that malformed bytes
    // come out as the decoders give them and never as half a character.
    const std::string clean = Utf8FromCString(CStringFromUtf8(text));
    std::string out;
    std::size_t i = 0;
    while (i < clean.size()) {
        std::size_t one = 1;
        while (i + one < clean.size() && (static_cast<unsigned char>(clean[i + one]) & 0xC0) == 0x80) {
            ++one;
        }
        std::string piece;
        switch (clean[i]) {
            case '&': piece = "&amp;"; break;
            case '<': piece = "&lt;"; break;
            case '>': piece = "&gt;"; break;
            case '"': piece = "&quot;"; break;
            case '\'': piece = "&apos;"; break;
            default: piece = clean.substr(i, one);
        }
        if (out.size() + piece.size() > limit) {
            break;
        }
        out += piece;
        i += one;
    }
    return out;
}

std::string SbnDate(std::string_view d) {
    if (d.size() < 8) {
        return std::string(d);
    }
    std::string out;
    out.reserve(10);
    out.append(d.substr(0, 4));
    out += '-';
    out.append(d.substr(4, 2));
    out += '-';
    out.append(d.substr(6, 2));
    return out;
}

void SbnRequestWriter::AddSummarySeparator() {
    if (!summary.empty()) {
        summary += '+';
    }
}

void SbnRequestWriter::AddSummaryItem(std::string_view item) {
    AddSummarySeparator();
    summary += item;
}

void SbnRequestWriter::JoinSummary(std::string_view label, std::string_view value, bool continueGroup) {
    if (continueGroup) {
        summary += ',';
        summary += value;
        return;
    }
    AddSummarySeparator();
    summary += label;
    summary += '=';
    summary += value;
}

namespace {
void AppendElement(std::string& out, std::string_view element, std::string_view value) {
    out += '<';
    out += element;
    out += '>';
    out += value;
    out += "</";
    out += element;
    out += '>';
}
}  // namespace

bool SbnRequestWriter::WriteTextElement(std::string_view element, std::string_view label,
                                        std::string_view trimmedValue, bool continueGroup, std::size_t limit) {
    if (trimmedValue.empty()) {
        return false;
    }
    AppendElement(request, element, EscapeValue(trimmedValue, limit));
    JoinSummary(label, trimmedValue, continueGroup);
    return true;
}

bool SbnRequestWriter::WriteCodeElement(std::string_view element, std::string_view label, std::string_view code,
                                        bool continueGroup, std::string_view wrapper) {
    if (code.empty()) {
        return false;
    }
    // Codes come from the server's tables; ordinary codes are unchanged by escaping, and
    // a markup character in one can no longer break the request.
    const std::string value = EscapeValue(code, kValueBytes);
    if (!wrapper.empty()) {
        request += '<';
        request += wrapper;
        request += '>';
        AppendElement(request, element, value);
        request += "</";
        request += wrapper;
        request += '>';
    } else {
        AppendElement(request, element, value);
    }
    JoinSummary(label, code, continueGroup);
    return true;
}

bool SbnRequestWriter::WriteQuotedTextElement(std::string_view element, std::string_view label,
                                              std::string_view value) {
    if (value.empty()) {
        return false;
    }
    AppendElement(request, element, EscapeValue(value, kValueBytes));
    AddSummarySeparator();
    summary += label;
    summary += "=\"";
    summary += value;
    summary += '"';
    return true;
}

bool SbnRequestWriter::DateRangeValid(std::string from, std::string to) {
    if (from == "00000000") from.clear();
    if (to == "00000000") to.clear();
    if (from.empty() && to.empty()) {
        return true;
    }
    return from.size() == 8 && to.size() == 8;
}

void SbnRequestWriter::WriteDateRange(std::string_view element, std::string from, std::string to,
                                      bool alwaysPlus) {
    if (from == "00000000") from.clear();
    if (to == "00000000") to.clear();
    if (from.size() != 8 || to.size() != 8) {
        return;
    }
    const std::string a = SbnDate(from);
    const std::string b = SbnDate(to);
    request += '<';
    request += element;
    request += "><dataDa>" + a + "</dataDa><dataA>" + b + "</dataA></";
    request += element;
    request += '>';
    if (alwaysPlus) {
        summary += '+';
    } else {
        AddSummarySeparator();
    }
    summary += "t005_Da=" + a + "+t005_A=" + b;
}

void SbnRequestWriter::AppendGroup(const SbnRequestWriter& scratch, std::string_view wrapper, std::string_view word) {
    if (scratch.request.empty()) {
        return;
    }
    if (!wrapper.empty()) {
        request += '<';
        request += wrapper;
        request += '>';
        request += scratch.request;
        request += "</";
        request += wrapper;
        request += '>';
    } else {
        request += scratch.request;
    }
    AddSummarySeparator();
    if (!word.empty()) {
        summary += word;
        summary += '+';
    }
    summary += scratch.summary;
}

void CopyRunnerResults(const std::string& request, const std::string& summary, char* requestBuffer,
                       char* summaryBuffer, std::size_t requestSize, std::size_t summarySize) {
    if (requestBuffer != nullptr && requestSize > 0) {
        // A request over the limit never leaves a dialog; the cut is only a bound.
        const std::string r = CutWhole(request, std::min(kMaxRequest, requestSize - 1));
        std::memcpy(requestBuffer, r.data(), r.size());
        requestBuffer[r.size()] = '\0';
    }
    if (summaryBuffer != nullptr && summarySize > 0) {
        const std::string s = CutWhole(summary, std::min(kMaxSummary, summarySize - 1));
        std::memcpy(summaryBuffer, s.data(), s.size());
        summaryBuffer[s.size()] = '\0';
    }
}

}  // namespace vorla::sbn
