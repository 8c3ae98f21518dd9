# Writes <OUT_DIR>/<NAME>.cpp and .h: the joined text of FILES ("|"-separated) as a
# function returning std::string_view. Run with cmake -P.
string(REPLACE "|" ";" files "${FILES}")
set(text "")
foreach(f IN LISTS files)
  file(READ "${f}" content)
  string(APPEND text "${content}\n")
endforeach()
# Hex bytes, so no character of the text can end the literal.
string(HEX "${text}" hex)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(MAKE_DIRECTORY "${OUT_DIR}")
file(WRITE "${OUT_DIR}/${NAME}.h" "#pragma once\n#include <string_view>\nnamespace vorla::templates {\nstd::string_view ${NAME}();\n}\n")
file(WRITE "${OUT_DIR}/${NAME}.cpp" "#include \"${NAME}.h\"\nnamespace vorla::templates {\nnamespace {\nconstexpr char kText[] = {${bytes} '\\0'};\n}\nstd::string_view ${NAME}() { return {kText, sizeof(kText) - 1}; }\n}\n")
