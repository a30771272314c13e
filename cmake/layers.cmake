# Libraries of our own, and the check that each uses only what is below it. The
# layers, from the bottom: core, settings, browser port (browser/), bidding, the
# engine port (webkit/ on Debian, webview2/ on Windows), app (the window); then
# the harness, the demo and the benchmark. A file may include a header of its own
# library or of a library its library links (directly or through others), never
# one from a layer above.

function(velmora_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  set_property(GLOBAL APPEND PROPERTY VELMORA_LAYERED_TARGETS ${name})
endfunction()

# A program of ours, built into the top of the build tree, whose includes are
# checked like a library's.
function(velmora_program name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  set_property(GLOBAL APPEND PROPERTY VELMORA_LAYERED_TARGETS ${name})
endfunction()

# The target and every target it links, directly or through others.
function(_velmora_link_closure target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(linked ${current} ${property})
      if(linked)
        foreach(item IN LISTS linked)
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
          list(APPEND queue ${item})
        endforeach()
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(velmora_check_layers)
  get_property(targets GLOBAL PROPERTY VELMORA_LAYERED_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE OUTPUT_VARIABLE absolute)
      # A file made by the build (a resource script) includes nothing of ours.
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${absolute}" NORMALIZE generated)
      if(generated)
        continue()
      endif()
      cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
      string(MAKE_C_IDENTIFIER "${relative}" key)
      set(owner_${key} ${target})
      list(APPEND files_${target} ${relative})
    endforeach()
  endforeach()

  foreach(target IN LISTS targets)
    _velmora_link_closure(${target} allowed)
    get_target_property(folder ${target} SOURCE_DIR)
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    foreach(file IN LISTS files_${target})
      # A file belongs to the library of its folder: a rule in bidding/ is never
      # built into the window's library, where it could reach up into app/.
      cmake_path(GET file PARENT_PATH file_folder)
      if(NOT file_folder STREQUAL folder)
        message(FATAL_ERROR "${file} is built into ${target} of ${folder}/: a file belongs to its own folder's library")
      endif()
      # A library that links no toolkit includes none of its headers.
      foreach(rule IN ITEMS "wx/=velmora_wx" "gtk/=PkgConfig::GTK3" "gdk/=PkgConfig::GTK3" "webkit2/=PkgConfig::WEBKIT")
        string(REPLACE "=" ";" rule "${rule}")
        list(GET rule 0 prefix)
        list(GET rule 1 toolkit)
        file(STRINGS ${PROJECT_SOURCE_DIR}/${file} toolkit_includes REGEX "^#include <${prefix}")
        if(toolkit_includes AND NOT toolkit IN_LIST allowed)
          message(FATAL_ERROR "${file} (${target}) includes <${prefix}...>, but ${target} links no ${toolkit}")
        endif()
      endforeach()
      file(STRINGS ${PROJECT_SOURCE_DIR}/${file} includes REGEX "^#include \"")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
        string(MAKE_C_IDENTIFIER "${header}" key)
        if(NOT DEFINED owner_${key})
          # Generated headers (build_config.h) live in the build tree.
          if(EXISTS ${PROJECT_SOURCE_DIR}/${header})
            message(FATAL_ERROR "${file} includes ${header}, which no library lists among its files")
          endif()
        elseif(NOT owner_${key} IN_LIST allowed)
          message(FATAL_ERROR "${file} (${target}) includes ${header} of ${owner_${key}}, "
                              "which ${target} does not link: a library may use only what is below it")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
