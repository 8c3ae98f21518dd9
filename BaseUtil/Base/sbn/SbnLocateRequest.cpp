// The SBN request of a locate text.
#include "sbn/SbnLocateRequest.h"

#include <cstring>
#include <string>
#include <string_view>

#include "sbn/SbnRequest.h"

using namespace vorla::sbn;

namespace {

constexpr std::size_t kMaxValue = 98;

bool ValidArguments(const char* text, const char* request, int requestSize, const char* summary, int summarySize) {
    return text != nullptr && request != nullptr && summary != nullptr && requestSize > 0 && summarySize > 0;
}

// The bounded text of a caller buffer.
std::string_view BufferText(const char* buffer, int size) {
    return std::string_view(buffer, strnlen(buffer, static_cast<std::size_t>(size)));
}

// The value between `open` and `close` (positions of "(" and ")"), when it is 1 to 98 bytes.
bool ValueBetween(std::string_view text, std::size_t open, std::size_t close, std::string& value) {
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open) {
        return false;
    }
    const std::size_t length = close - open - 1;
    if (length < 1 || length > kMaxValue) {
        return false;
    }
    value = std::string(text.substr(open + 1, length));
    return true;
}

// Stores both texts when they fit the buffers and the request limit; else nothing.
int Store(const std::string& request, const std::string& summary, char* requestBuffer, int requestSize,
          char* summaryBuffer, int summarySize) {
    const std::size_t requestRoom = std::min<std::size_t>(kMaxRequest, static_cast<std::size_t>(requestSize) - 1);
    if (request.size() > requestRoom) {
        return 0;
    }
    // The joined summary is only a readable form: cut to its buffer at a whole character.
    const std::string s = CutWhole(summary, static_cast<std::size_t>(summarySize) - 1);
    std::memset(requestBuffer, 0, static_cast<std::size_t>(requestSize));
    std::memcpy(requestBuffer, request.data(), request.size());
    std::memcpy(summaryBuffer, s.data(), s.size());
    summaryBuffer[s.size()] = '\0';
    return 1;
}

}  // namespace

int BuildSbnLocateRequest(const char* locateText, char* request, int requestSize, char* summary, int summarySize) {
    if (!ValidArguments(locateText, request, requestSize, summary, summarySize)) {
        return 0;
    }
    const std::string_view text(locateText);
    const auto first = text.find('=');
    if (first == std::string_view::npos) {
        return 0;
    }
    if (text.find('=', first + 1) == std::string_view::npos) {
        return BuildSbnTitleLocate(locateText, request, requestSize, summary, summarySize);
    }
    if (text.find("(TIT)") != std::string_view::npos) {
        return BuildSbnTitleLinkLocate(locateText, request, requestSize, summary, summarySize);
    }
    return BuildSbnAuthorityLinkLocate(locateText, request, requestSize, summary, summarySize);
}

int BuildSbnTitleLocate(const char* locateText, char* request, int requestSize, char* summary, int summarySize) {
    if (!ValidArguments(locateText, request, requestSize, summary, summarySize)) {
        return 0;
    }
    const std::string_view text(locateText);
    std::string value;
    if (!ValueBetween(text, text.find('('), text.find(')'), value)) {
        return 0;
    }
    std::string r = EnvelopeOpen('1', "000");
    r += "<CercaTitolo><CercaDatiTit><T001>";
    r += EscapeValue(value, kValueBytes);
    r += "</T001></CercaDatiTit></CercaTitolo>";
    r += kEnvelopeClose;
    return Store(r, std::string(text), request, requestSize, summary, summarySize);
}

int BuildSbnTitleLinkLocate(const char* locateText, char* request, int requestSize, char* summary,
                            int summarySize) {
    if (!ValidArguments(locateText, request, requestSize, summary, summarySize)) {
        return 0;
    }
    const std::string_view text(locateText);
    const auto sys = text.find("SYS");
    if (sys == std::string_view::npos) {
        return 0;
    }
    std::string value;
    if (!ValueBetween(text, text.find('(', sys), text.find(')', sys), value)) {
        return 0;
    }
    std::string r = EnvelopeOpen('1', "001");
    r += "<CercaTitolo><ArrivoLegame><LegameTitAccesso tipoLegame=\"tutti\"><idArrivo>";
    r += EscapeValue(value, kValueBytes);
    r += "</idArrivo></LegameTitAccesso></ArrivoLegame></CercaTitolo>";
    r += kEnvelopeClose;
    return Store(r, std::string(text), request, requestSize, summary, summarySize);
}

int BuildSbnAuthorityLinkLocate(const char* locateText, char* request, int requestSize, char* summary,
                                int summarySize) {
    if (!ValidArguments(locateText, request, requestSize, summary, summarySize)) {
        return 0;
    }
    const std::string_view text(locateText);
    const auto sys = text.find("SYS");
    if (sys == std::string_view::npos) {
        return 0;
    }
    const auto idOpen = text.find('(', sys);
    std::string id;
    if (idOpen == std::string_view::npos || !ValueBetween(text, idOpen, text.find(')', idOpen), id)) {
        return 0;
    }
    const auto sbn = text.find("SBN");
    if (sbn == std::string_view::npos) {
        return 0;
    }
    const auto typeOpen = text.find('(', sbn);
    const auto typeClose = text.rfind(')');
    std::string type;
    if (typeOpen == std::string_view::npos || typeClose == std::string_view::npos || typeClose < sbn ||
        !ValueBetween(text, typeOpen, typeClose, type)) {
        return 0;
    }
    std::string_view fragment = BufferText(request, requestSize);
    std::string sortCode;
    if (const auto sort = fragment.find("<tipoOrd>"); sort != std::string_view::npos) {
        sortCode = std::string(fragment.substr(sort + 9, 1));
        fragment = fragment.substr(0, sort);
    }
    std::string r = EnvelopeOpen(SortCharacter(sortCode), "001");
    r += "<CercaTitolo>";
    if (!fragment.empty()) {
        r += "<CercaDatiTit>";
        r += fragment;
        r += "</CercaDatiTit>";
    }
    r += "<ArrivoLegame><LegameElementoAut tipoAuthority=\"";
    r += EscapeValue(type, kValueBytes);
    r += "\" tipoLegame=\"tutti\"><idArrivo>";
    r += EscapeValue(id, kValueBytes);
    r += "</idArrivo></LegameElementoAut></ArrivoLegame></CercaTitolo>";
    r += kEnvelopeClose;
    std::string s(text);
    s += BufferText(summary, summarySize);
    return Store(r, s, request, requestSize, summary, summarySize);
}
