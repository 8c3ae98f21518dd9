#pragma once
// The acquisitions client's frame headless: an installation tree with the shipped
// English tables of vorlacom and murek, libraries LIB01 and BIB02 served by the
// stand-in server, a stored staff login, a scripted modal runner and C0101 answering
// with the related libraries BIB01 and BIB02. For the later form tests as well.
#include <cstdio>
#include <string>

#include "acquisitions/requests/OrderLookupRequests.h"
#include "acquisitions/requests/OrderRequests.h"
#include "core/SessionValues.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/requests/SerialFindRequests.h"
#include "requests/ItemLookupServices.h"
#include "support/ClientFrameFixture.h"
#include "support/StandInServiceFixture.h"

// An items-list line as the server writes it: its format, the shown `text` ("item
// <sequence>" unless given) and the item's sequence as the line's key.
inline std::string ItemsListReplyLine(long sequence, std::string text = {}) {
    if (text.empty())
        text = "item " + std::to_string(sequence);
    char key[8];
    std::snprintf(key, sizeof key, "%06ld", sequence);
    char length[8];
    std::snprintf(length, sizeof length, "%04zu", text.size() + 13);
    return std::string("001L") + length + "100L01C01" + text + key;
}

class AcquisitionsFrameFixture : public vorla::test::ClientFrameFixture<vorla::murek::AcquisitionsMainFrame> {
  protected:
    AcquisitionsFrameFixture() : ClientFrameFixture("murek", kProgramAcquisitions, "BIB01", "BIB02") {}
    void SetUpProgram() override { vorla::murek::RegisterMurekProgram(); }

    // The administrative record linked to a bibliographic one (C0102 "ADM").
    void AdmReply(long document) {
        char number[16];
        std::snprintf(number, sizeof number, "%09ld", document);
        Reply<vorla::requests::C0102Record>("ADM", [&](vorla::requests::C0102Record& r) {
            r.entryCount = 2;
            r.entries = vorla::test::Entries({"HEADING", std::string("000 ") + number});
        });
    }
    // The order C0506 returns (either sub-function).
    void OrderReply(long document, const char* type, const char* text) {
        for (const char* sub : {"ORDER", "DOC"})
            Reply<vorla::murek::C0506Record>(sub, [&](vorla::murek::C0506Record& r) {
                r.documentNumber = document;
                r.orderNumber = "ORD-" + std::to_string(document);
                r.orderType = type;
                r.description = text;
            });
    }
    void SerialReply(long document, const char* text) {
        for (const char* sub : {"DOC", "ITEM"})
            Reply<vorla::murek::C0339Record>(sub, [&](vorla::murek::C0339Record& r) {
                r.documentNumber = document;
                r.description = text;
            });
    }
    // The title's orders (C0502): the one order `sequence` of `document`, as the server lists
    // an order that a form opens.
    void TitleOrder(long document, long sequence, const char* number = "ORD-1") {
        Reply<vorla::murek::C0502Record>("", [&](vorla::murek::C0502Record& r) {
            auto line = [](const std::string& shown, const std::string& key) {
                char length[8];
                std::snprintf(length, sizeof length, "%04zu", shown.size() + 13);
                return std::string("001L") + length + "100L01C01" + shown + key;
            };
            char head[16];
            std::snprintf(head, sizeof head, "%09ld%05ld", document, sequence);
            std::string key = std::string(head) + number;
            key.resize(14 + 30 + 20, ' ');
            key += "NNN 00000";
            r.page = vorla::test::Entries({line("Orders", ""), line(number, key)});
            r.firstPosition = 1;
            r.count = 1;
            r.total = 1;
            r.selectedPosition = 1;
        });
    }
    vorla::murek::AcquisitionsSession& Session() { return frame_->Session(); }
};
