# cmake -DROOT=<tree> -DLANGUAGES=<code;...> -P TreeLanguages.cmake
# Every interface language the tree offers (conv_lng.dat) has its text tables: a language
# the resources do not translate reads the English tables, copied beside them. A file
# already there (a translation, or one the language manager edited) is kept.
file(GLOB _english LIST_DIRECTORIES true "${ROOT}/*/tab/eng")
foreach(_eng IN LISTS _english)
  if(NOT IS_DIRECTORY "${_eng}")
    continue()
  endif()
  get_filename_component(_tab "${_eng}" DIRECTORY)
  file(GLOB_RECURSE _files RELATIVE "${_eng}" "${_eng}/*")
  foreach(_language IN LISTS LANGUAGES)
    foreach(_f IN LISTS _files)
      if(NOT EXISTS "${_tab}/${_language}/${_f}")
        get_filename_component(_dir "${_tab}/${_language}/${_f}" DIRECTORY)
        file(MAKE_DIRECTORY "${_dir}")
        file(COPY_FILE "${_eng}/${_f}" "${_tab}/${_language}/${_f}")
      endif()
    endforeach()
  endforeach()
endforeach()
