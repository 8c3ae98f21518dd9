#include "catalog/editor/ClientRequests.h"

#include "core/ClientPush.h"

namespace vorla::catalog {

namespace {

// A number field: optional leading blanks, then at least one digit and nothing else.
bool Number(const std::string& text, std::size_t from, std::size_t width, long& value) {
    if (from + width > text.size())
        return false;
    std::size_t i = from;
    while (i < from + width && text[i] == ' ') ++i;
    if (i == from + width)
        return false;
    long long v = 0;
    for (; i < from + width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
    }
    value = static_cast<long>(v);
    return true;
}

std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

int ParseClientRequest(int code, const std::string& text, ClientRequest& out) {
    out = ClientRequest{};
    out.code = code;
    long number = 0;
    switch (code) {
        case kPushCatalogRecord:
            if (text.size() < 17 || !Number(text, 0, 9, number))
                return kClientRequestRefused;
            out.base = Trimmed(text.substr(10, 5));
            out.numbers = {number};
            out.showItems = text[16] == 'Y';
            return 0;
        case kPushItemsRecord:
        case kPushItemsItemRecord:
            if (text.size() < 22 || !Number(text, 6, 9, number) || !Number(text, 16, 6, out.item))
                return kClientRequestRefused;
            out.base = text.substr(0, 5);
            out.numbers = {number};
            return 0;
        case kPushItemsAdmRecord:
            if (text.size() < 15 || !Number(text, 6, 9, number))
                return kClientRequestRefused;
            out.base = text.substr(0, 5);
            out.numbers = {number};
            return 0;
        case kPushCatalogRecordList: {
            long count = 0;
            if (text.size() < 8 || !Number(text, 5, 3, count))
                return kClientRequestRefused;
            if (text.size() < 8 + 9 * static_cast<std::size_t>(count))
                return kClientRequestRefused;
            out.base = Trimmed(text.substr(0, 5));
            for (long i = 0; i < count; ++i) {
                if (!Number(text, 8 + 9 * static_cast<std::size_t>(i), 9, number))
                    return kClientRequestRefused;
                out.numbers.push_back(number);
            }
            return 0;
        }
        default:
            return kClientRequestRefused;
    }
}

}  // namespace vorla::catalog
