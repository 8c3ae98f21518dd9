#pragma once
// The interlibrary-loan client's frame headless against the stand-in server: the shared
// client-frame fixture with the shipped tables of vorlacom and norrel, the library
// LIB01 with its unit ILL-UNIT (C0861), a mode that lets the program start, every code
// list answered with a few codes, and request sets C0862 numbers in turn.
#include <string>
#include <vector>

#include "core/SessionValues.h"
#include "norrel/desk/InterlibraryMainFrame.h"
#include "norrel/partners/requests/RequestOperations.h"
#include "norrel/partners/requests/RequestSets.h"
#include "requests/InterlibraryLoanServices.h"
#include "requests/SessionServices.h"
#include "support/ClientFrameFixture.h"
#include "support/StandInServiceFixture.h"

class NorrelFrameFixture : public vorla::test::ClientFrameFixture<vorla::norrel::InterlibraryMainFrame> {
  protected:
    NorrelFrameFixture() : ClientFrameFixture("norrel", kProgramInterlibraryLoan, "BIB01", "BIB02") {}

    void SetUpProgram() override {
        vorla::norrel::RegisterNorrelProgram();
        ModeReply("1");
        UnitReply("ILL-UNIT", "BIB02", "BIB01");
        // Every code list: its name's codes as the tests need them.
        server_->SetReplyMaker("C0104", "", [](const std::string& request) {
            vorla::requests::C0104Record r;
            r.SetImage(request);
            r.Unpack();
            const vorla::requests::C0104Record& asked = r;
            std::vector<vorla::test::CodeRow> rows;
            if (asked.tableName == "BORROWING_SEARCH")
                rows = {{"1", "Number", "REQUEST-NO"}, {"2", "Reference", "REQUEST-REF"}, {"3", "Title", "BIB-WTI"}};
            else if (asked.tableName == "LENDING_SEARCH")
                rows = {{"1", "Number", "REQUEST-NO"}, {"2", "System id", "REQUEST-SYSID"}, {"3", "Title", "BIB-WTI"}};
            else if (asked.tableName == "MONTH-SEASON")
                rows = {{"1", "January", "01"}, {"2", "February", "02"}};
            else
                rows = {{"1", "First", "A1"}, {"2", "Second", "B2"}};
            vorla::test::FillCodeList(r, rows);
            r.Pack();
            return vorla::test::ScriptedReply::FromRecord(r.Image());
        });
        SetReply862(77, 3, "Requests found");
    }

    void ModeReply(const std::string& value) {
        vorla::requests::C0151Request::Instance().ClearCache();
        Reply<vorla::requests::C0151Record>("", [&](vorla::requests::C0151Record& r) {
            r.variableName = "TAB100-NORREL-MODE";
            r.value = value;
        });
    }
    void UnitReply(const std::string& unit, const std::string& admin, const std::string& bib) {
        Reply<vorla::requests::C0861Record>("", [&](vorla::requests::C0861Record& r) {
            r.loanUnit = unit;
            r.administrativeLibrary = admin;
            r.secondLibrary = bib;
        });
    }
    void SetReply862(long set, long size, const std::string& text) {
        Reply<vorla::norrel::C0862Record>("", [&](vorla::norrel::C0862Record& r) {
            r.setNumber = set;
            r.secondNumber = size;
            r.setText = text;
        });
    }
    // The C0862 calls in order: sub-function, key 1, key 2.
    std::vector<std::string> Sets() const {
        std::vector<std::string> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0862") {
                vorla::norrel::C0862Record r;
                r.SetImage(request.request);
                r.Unpack();
                out.push_back(r.header.subFunction + "|" + r.key1 + "|" + r.key2);
            }
        return out;
    }
    vorla::norrel::RequestSelection& Selection() { return frame_->Selection(); }
    vorla::norrel::InterlibraryTabCtrl& Tabs() { return *frame_->GetTabs(); }
};
