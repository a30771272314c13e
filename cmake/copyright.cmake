# The licence as Debian's machine-readable copyright file (data/copyright.in),
# with the holder and the terms taken from LICENSE, the one copy of the licence's
# text: `velmora_copyright_file(OUTPUT)`, which also sets VELMORA_COPYRIGHT (the
# holder's line, without "Copyright (c)"). Debian's package and the Windows
# downloads ship the same file.
function(velmora_copyright_file output)
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE holder REGEX "^Copyright \\(c\\) ")
  string(REGEX REPLACE "^Copyright \\(c\\) " "" copyright "${holder}")
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  string(FIND "${licence}" "Permission is hereby granted" start)
  string(SUBSTRING "${licence}" ${start} -1 terms)
  string(STRIP "${terms}" terms)
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " terms "${terms}")
  configure_file(${PROJECT_SOURCE_DIR}/data/copyright.in ${output} @ONLY)
  set(VELMORA_COPYRIGHT "${copyright}" PARENT_SCOPE)
endfunction()
