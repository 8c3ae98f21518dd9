#pragma once
// A list the server hands out in pages that each say whether more follow,
// the request sending the record back as each reply left it. Collecting is
// bounded: it stops at a status other than 0, at a reply whose more-flag is
// not "Y", and, flagged as cut, at a page that adds nothing or is broken, at
// a next position its field cannot carry, or at the page cap, so that a server
// that always announces more cannot keep the desk waiting for ever.
#include <cstddef>

#include "requests/ServiceRequest.h"

namespace vorla::requests {

// What one delivered page told the collector.
struct ContinuedPage {
    std::size_t added = 0;  // entries the page added
    bool more = false;      // the reply's more-flag was "Y"
    bool nextFits = true;   // the position to send next fits its field
    bool sound = true;      // the page held what it announced, each length whole
};

struct PageCollection {
    std::size_t pages = 0;  // pages delivered
    bool cut = false;       // stopped before the server's end of the list
};

// `send(first)` makes one call (the first one blanks the record) and answers
// whether it delivered (status 0); `take()` takes the delivered page.
template <class Send, class Take>
PageCollection CollectContinuedPages(std::size_t maxPages, Send send, Take take) {
    PageCollection collection;
    while (collection.pages < maxPages) {
        bool delivered;
        {
            // Every page of a collected read only reads, later pages as much as the first.
            ReadingCall reading;
            delivered = send(collection.pages == 0);
        }
        if (!delivered)
            return collection;
        ++collection.pages;
        const ContinuedPage page = take();
        if (!page.more)
            return collection;
        if (page.added == 0 || !page.nextFits || !page.sound) {
            collection.cut = true;
            return collection;
        }
    }
    collection.cut = true;  // the cap reached while the server still announced more
    return collection;
}

}  // namespace vorla::requests
