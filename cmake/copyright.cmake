# The licence as Debian's machine-readable copyright file (data/copyright.in),
# with the holder and the terms taken from LICENSE, the one copy of the licence's
# text: `velmora_copyright_file(OUTPUT [PARAGRAPHS...])`, followed by the files of
# further paragraphs given (the parts of others that a build ships); it also sets
# VELMORA_COPYRIGHT (the holder's line, without "Copyright (c)"). Debian's
# package and the Windows downloads ship it.
function(velmora_copyright_file output)
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE holder REGEX "^Copyright \\(c\\) ")
  string(REGEX REPLACE "^Copyright \\(c\\) " "" copyright "${holder}")
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  string(FIND "${licence}" "Permission is hereby granted" start)
  string(SUBSTRING "${licence}" ${start} -1 terms)
  string(STRIP "${terms}" terms)
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " terms "${terms}")
  file(READ ${PROJECT_SOURCE_DIR}/data/copyright.in template)
  foreach(paragraphs IN LISTS ARGN)
    file(READ ${paragraphs} more)
    string(APPEND template "\n${more}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${paragraphs})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/copyright.in
                                                                 ${PROJECT_SOURCE_DIR}/LICENSE)
  file(CONFIGURE OUTPUT ${output} CONTENT "${template}" @ONLY)
  set(VELMORA_COPYRIGHT "${copyright}" PARENT_SCOPE)
endfunction()
