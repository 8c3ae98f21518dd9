#pragma once
// Hands the union-catalogue (SBN) search and locate dialogs to the search forms, which
// enable their advanced and locate buttons once these are registered. Every client
// registers them at start (clientstart/ClientStart.h).
void RegisterSbnSearchRunners();
