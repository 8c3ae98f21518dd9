#pragma once
// The item tree's summary and bibliographic pages: the search library's forms, taking
// the circulation context's library and item each time they refresh.
// User-interface thread only.
namespace vorla::pelvo {

// Registers "ItemPelvoSummaryList" and "BibInfo" with the page sets.
void RegisterItemInfoViews();

}  // namespace vorla::pelvo
