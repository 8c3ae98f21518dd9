#pragma once
// The deletion of a patron's global record: a chain of server checks and questions that
// needs no dialog of its own. Only a Yes goes on; any other answer (a closed box too)
// stops the chain.
// User-interface thread only.
#include <string_view>

namespace vorla::win {
class Window;
}

// 1 when the patron was deleted, 2 otherwise.
int DeletePatronRecord(vorla::win::Window* parent, std::string_view library, std::string_view userId);
